#pragma once

#include <csignal>

// Set by SIGINT or SIGTERM; read only by the worker thread.
extern volatile std::sig_atomic_t stop_requested;

// The self-pipe the worker waits on: [0] read end, [1] write end; -1 when absent.
extern int wake_pipe[2];

// Sets stop_requested and writes one byte to the pipe; nothing else.
void on_stop_signal(int signal);

// Creates the self-pipe (both ends stay -1 on failure) and installs the handler
// for SIGTERM, then SIGINT.
void create_wake_pipe();
void install_stop_handlers();
