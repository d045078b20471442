#pragma once

// A stop signal normally ends the process through the worker, which sees it
// at once. A worker held inside Xlib by an X server that does not answer
// (stopped, or grabbed by another client), or asleep for its interval when
// the wake pipe could not be made, cannot; this thread then ends the process
// itself half a second after the signal: the unfinished screenshot's
// temporary file removed, the shutdown row written, the status a stop gives.
// It is told of the signal by a semaphore, which needs no descriptor.
void start_stop_watch();
