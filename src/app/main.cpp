/*
 * Hands the command line to RunProgram and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char** argv) {
    return wt::RunProgram(argc, argv);
}
