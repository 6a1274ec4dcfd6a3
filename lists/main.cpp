#include "lists/commands.h"

int main(int argc, char** argv) { return lists::Main(argc, argv); }
