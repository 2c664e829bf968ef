// Prints the executable's folder, or why there is none (exit status 1):
//   zel-test-ask-when-told [FIFO | --no-descriptors-left]
// Given a FIFO, it first waits for a writer to open it and close it again, so that whoever
// started it can change the world between the start and the first question. With
// --no-descriptors-left, it first opens descriptors until it may open no more.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

int main(int argc, char** argv) {
    if (argc > 2) return 64;
    if (argc == 2 && std::strcmp(argv[1], "--no-descriptors-left") == 0) {
        while (open("/dev/null", O_RDONLY) >= 0) {
        }
        if (errno != EMFILE) return 66;
    } else if (argc == 2) {
        const int fifo = open(argv[1], O_RDONLY | O_CLOEXEC);
        if (fifo < 0) return 66;
        char byte = 0;
        while (read(fifo, &byte, 1) > 0) {
        }
        close(fifo);
    }
    try {
        std::cout << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n';
    } catch (const std::system_error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
