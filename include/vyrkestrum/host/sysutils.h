// Exceptions of the host run-time layer.
// Docs: docs/foundation-object-model.md
#pragma once
#include <exception>
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Root of every exception the library raises: a message text, nothing more.
class VYR_API Exception : public std::exception {
 public:
  explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

class VYR_API EConvertError : public Exception {
  using Exception::Exception;
};
class VYR_API EVariantError : public Exception {
  using Exception::Exception;
};
class VYR_API EOutOfMemory : public Exception {
  using Exception::Exception;
};
class VYR_API ERegistryException : public Exception {
  using Exception::Exception;
};

// Stream errors.
class VYR_API EStreamError : public Exception {
  using Exception::Exception;
};
class VYR_API EFOpenError : public EStreamError {
  using EStreamError::EStreamError;
};
class VYR_API EFCreateError : public EStreamError {
  using EStreamError::EStreamError;
};
// Errors of reading and writing, of streams and of form streaming (host/streaming.h) alike.
class VYR_API EFilerError : public EStreamError {
  using EStreamError::EStreamError;
};
class VYR_API EReadError : public EFilerError {
  using EFilerError::EFilerError;
};
class VYR_API EWriteError : public EFilerError {
  using EFilerError::EFilerError;
};

// Input/output error of the text-file layer, carrying the error code.
class VYR_API EInOutError : public Exception {
 public:
  EInOutError(std::string Msg, Integer Code) : Exception(std::move(Msg)), ErrorCode(Code) {}
  Integer ErrorCode;
};

}  // namespace vyr
