/*
 * Hands the command line to qv::run; main returns 0 after it.
 */
#include "app/startup.h"

int main(int argc, char** argv) { qv::run(argc, argv); }
