/*
 * Passes on the arguments without the program name; Run's result becomes the exit code.
 */
#include "Command.h"

#include <iostream>

int main(int argc, char** argv)
{
    return icotool::Command::Run(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
