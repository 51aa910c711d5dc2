/*
 * Parses the command line, blocks SIGINT and SIGTERM, builds and binds the service, and prints
 * where it listens. It then runs the service until a detached thread receives one of those signals
 * and calls stop. Exit status 2 means bad arguments; 1 means a bind failure, an exception or a
 * failed run.
 */
#include "texttospeechservice.h"

#include <csignal>
#include <iostream>
#include <thread>

int main(int argc, char **argv)
{
    using voxservice::ServiceOptions;
    std::string error;
    const auto options = ServiceOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "voxtrellis-service: " << error << "\n\n" << ServiceOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << ServiceOptions::usage();
        return 0;
    }

    // SIGINT and SIGTERM end the service through a waiting thread, not a handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The mask is set before any thread starts, so every later thread inherits it and the two
    // signals are left for sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        voxservice::TextToSpeechService service(*options);
        if (!service.bind(error)) {
            std::cerr << "voxtrellis-service: " << error << '\n';
            return 1;
        }
        std::cout << "voxtrellis-service listening on " << (service.tls() ? "https" : "http") << "://"
                  << options->listenHost << ':' << service.port() << "/\n"
                  << "data: " << options->dataDir.string() << '\n'
                  << "mail: " << service.mailer().describe() << std::endl;
        // The signal set is copied into the thread. sigwait blocks until one of the two blocked
        // signals arrives, and stop() then lets run() return.
        std::thread stopper([&service, signals] {
            int received = 0;
            sigwait(&signals, &received);
            service.stop();
        });
        stopper.detach();
        return service.run() ? 0 : 1;
    } catch (const std::exception &e) {
        std::cerr << "voxtrellis-service: " << e.what() << '\n';
        return 1;
    }
}
