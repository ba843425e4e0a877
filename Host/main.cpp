/*
 * Hands the command line to host::runMain and returns its result.
 */
#include "HostApp.h"

int main(int argc, char** argv) { return host::runMain(argc, argv); }
