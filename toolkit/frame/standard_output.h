#pragma once

// Flushes standard output, where every line of the report goes at once. A
// failed write (a full disk, an I/O error) is reported once on standard error
// and the program runs on, each later line tried again; a reader that went
// away (EPIPE) is no failure here: SIGPIPE decides what happens then.
void flush_standard_output();

// False once a line of the report could not be written: the status is then 1.
bool standard_output_intact();
