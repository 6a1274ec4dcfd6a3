/*
 * Passes the arguments unchanged to reminder::Run and exits with its result.
 */
#include "reminder/run.h"

int main(int argc, char** argv) { return reminder::Run(argc, argv); }
