// Exceptions of the host run-time layer.
#pragma once
#include <exception>
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr {

// Root of every exception the library raises: a message text, nothing more.
class Exception : public std::exception {
 public:
  explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

class EConvertError : public Exception {
  using Exception::Exception;
};
class EVariantError : public Exception {
  using Exception::Exception;
};
class EOutOfMemory : public Exception {
  using Exception::Exception;
};
class ERegistryException : public Exception {
  using Exception::Exception;
};

// Stream errors.
class EStreamError : public Exception {
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
  using EStreamError::EStreamError;
};

// Input/output error of the text-file layer, carrying the error code.
class EInOutError : public Exception {
 public:
  EInOutError(std::string Msg, Integer Code) : Exception(std::move(Msg)), ErrorCode(Code) {}
  Integer ErrorCode;
};

}  // namespace vyr
