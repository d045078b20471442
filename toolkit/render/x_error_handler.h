#pragma once

// Installs, once, an X error handler under which a failed GetImage request
// returns null to its caller (so the documented fall-backs run), while every
// other protocol error stays fatal through Xlib's own default handler.
void install_x_error_handler();
