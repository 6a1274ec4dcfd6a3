/*
 * Passes the arguments unchanged to lists::Main and exits with its result.
 */
#include "lists/commands.h"
#include "platform/file_size_signal.h"

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();
  return lists::Main(argc, argv);
}
