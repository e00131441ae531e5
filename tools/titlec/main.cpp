#include "Command.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <new>

int main(int argc, char** argv)
{
    // A FIFO whose reader goes away mid-write gives an error, not a silent end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return titlec::Command::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "titlec: error: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "titlec: error: " << e.what() << '\n';
    }
    return titlec::Command::Failed;
}
