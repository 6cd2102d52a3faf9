// Raised for a missing argument (an empty name, a null target); carries the parameter name.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

class ArgumentNullException : public std::invalid_argument {
 public:
  explicit ArgumentNullException(std::string paramName)
      : std::invalid_argument("argument missing: " + paramName), paramName_(std::move(paramName)) {}

  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};
