#pragma once

// Reopens any of standard input, output and error that is closed on /dev/null,
// so that the first file or socket the program opens cannot become fd 0, 1 or 2
// and receive the report. Call before anything else opens a file.
void ensure_standard_fds();
