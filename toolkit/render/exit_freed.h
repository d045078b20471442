#pragma once

#include <cstdlib>

// The process-wide instance of T, one per type: made on first use and freed at
// exit, so leak checks stay quiet; a use after that makes a new one.
template <typename T>
T& exit_freed_instance()
{
    static T* instance = nullptr;
    if (!instance) {
        instance = new T;
        std::atexit([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}
