/*
 * Builds the player's message from file and cause, keeping the file name for File().
 */
#include "framework/base/data_error.h"

namespace quorvel {

DataErrorException::DataErrorException(const String& file, const String& cause)
    : QuorvelException("The data file " + file + " is damaged: please reinstall the game. (" + cause + ")", nullptr),
      file_(file) {}

}  // namespace quorvel
