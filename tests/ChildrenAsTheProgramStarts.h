#pragma once
// For its scope, death tests run the test program afresh ("threadsafe" style) instead of forking
// it, so that the child has the close-signal thread and the toolkit as the program has them.
#include <gtest/gtest.h>

#include <string>

namespace testutil {

class ChildrenAsTheProgramStarts {
 public:
  ChildrenAsTheProgramStarts() : style_(GTEST_FLAG_GET(death_test_style)) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  ~ChildrenAsTheProgramStarts() { GTEST_FLAG_SET(death_test_style, style_); }
  ChildrenAsTheProgramStarts(const ChildrenAsTheProgramStarts&) = delete;
  ChildrenAsTheProgramStarts& operator=(const ChildrenAsTheProgramStarts&) = delete;

 private:
  const std::string style_;
};

}  // namespace testutil
