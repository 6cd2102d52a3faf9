// Raised for an enumeration id outside its table; carries the name of the parameter.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  explicit ArgumentOutOfRangeException(std::string paramName)
      : std::out_of_range("argument out of range: " + paramName),
        paramName_(std::move(paramName)) {}

  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};
