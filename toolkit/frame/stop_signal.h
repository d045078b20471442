#pragma once

#include <atomic>

// Set by a stop signal; read only by the worker thread. Lock-free, so the
// handler may store it and another thread read it without a data race.
extern std::atomic<int> stop_requested;
static_assert(std::atomic<int>::is_always_lock_free, "stop_requested must be usable in a signal handler");

// Set by the main thread when it ends the process itself (the window was
// closed). Read by the worker, which then stops without ending the process.
extern std::atomic<bool> main_ending;

// The self-pipe the worker waits on: [0] read end, [1] write end; -1 when absent.
extern int wake_pipe[2];

// Sets stop_requested, writes one byte to the pipe and posts the stop
// semaphore when it is open; nothing else (errno is kept).
void on_stop_signal(int signal);

// Sets main_ending and writes one byte to the pipe: a worker waiting on a log
// or a screenshot that cannot take more gives up at once.
void announce_main_ending();

// Creates the self-pipe (both ends stay -1 on failure).
void create_wake_pipe();

// The handler for SIGTERM, SIGINT, SIGHUP (terminal closed) and SIGPIPE (the
// reader of standard output went away): each stops the program the same way.
void install_stop_handlers();

// The semaphore a stop signal posts, for a thread that waits for a stop with
// no descriptor (the stop watch); false when it cannot be made.
bool open_stop_semaphore();

// Waits until a stop signal posts it; repeats a wait cut short by a signal.
void wait_for_stop_post();

// Waits up to seconds for the wake pipe; repeats a wait cut short by a signal.
void wait_for_wake(int fd, double seconds);
