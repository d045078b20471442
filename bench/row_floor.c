/* The least a log row can cost: wait on poll for the interval, read
   /proc/meminfo whole, append one line. Writes rows to argv[1] every argv[2]
   milliseconds until killed. */
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int out = open(argv[1], O_WRONLY | O_CREAT | O_APPEND | O_TRUNC, 0644);
    const int interval_ms = atoi(argv[2]);
    if (out < 0)
        return 1;
    for (;;) {
        char text[16384];
        poll(NULL, 0, interval_ms);
        const int in = open("/proc/meminfo", O_RDONLY);
        size_t got = 0;
        ssize_t n;
        while (in >= 0 && got < sizeof text && (n = read(in, text + got, sizeof text - got)) > 0)
            got += (size_t)n;
        if (in >= 0)
            close(in);
        char line[128];
        const int k = snprintf(line, sizeof line, "2026-12-26T10:00:00Z,faultwatch,sample,%zu,0,0\n", got);
        if (write(out, line, (size_t)k) != k)
            return 1;
    }
}
