#pragma once

// Refresh: clears the history and starts a new live watch from a baseline read.
void start_live_watch();

// Stop: ends a live watch with its summary and stop message.
void stop_live_watch();
