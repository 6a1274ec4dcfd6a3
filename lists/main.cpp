/*
 * Hands the arguments to lists::Main after IgnoreFileSizeSignal and exits with Main's result.
 */
#include "lists/commands.h"
#include "lists/file_size_signal.h"

int main(int argc, char** argv) {
  lists::IgnoreFileSizeSignal();
  return lists::Main(argc, argv);
}
