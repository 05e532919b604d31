/*
 * Evaluates a formula by turning its text into a postfix list and running that list on a stack of
 * values. Both steps share one operator table: the first reads binding levels from it, the second
 * operand counts and functions. The list carries operators by name, so the second step looks each
 * one up again. Parentheses shape the order of the list but do not appear in it.
 */
#include "client/systool/Expression.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "client/systool/GameMath.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel::GameMath {
namespace {

constexpr double PRECISION = 0.01;

using Value = std::optional<double>;

struct Operator {
  std::string_view name;
  int level;  // A higher level binds tighter.
  size_t operand_count;
  Value (*apply)(const double* operands);

  bool IsFunction() const { return name.size() > 1; }
};

// The comma has the lowest level, so it ends the whole argument before it. It stays in the postfix
// list but takes no operands and gives no value.
constexpr Operator exp_level_list[] = {
    {",", 0, 0, [](const double*) -> Value { return std::nullopt; }},
    {"+", 1, 2, [](const double* v) -> Value { return v[0] + v[1]; }},
    {"-", 1, 2, [](const double* v) -> Value { return v[0] - v[1]; }},
    {"*", 2, 2, [](const double* v) -> Value { return v[0] * v[1]; }},
    {"/", 2, 2, [](const double* v) { return v[1] == 0 ? Value() : Value(v[0] / v[1]); }},
    {"abs", 5, 1, [](const double* v) -> Value { return std::abs(v[0]); }},
    {"sin", 10, 1, [](const double* v) -> Value { return std::sin(v[0]); }},
    {"cos", 10, 1, [](const double* v) -> Value { return std::cos(v[0]); }},
    {"tan", 10, 1, [](const double* v) -> Value { return std::tan(v[0]); }},
    {"atan2", 10, 2, [](const double* v) -> Value { return std::atan2(v[0], v[1]); }},
    {"rad", 20, 1, [](const double* v) -> Value { return ToRadians(v[0]); }},
    {"deg", 20, 1, [](const double* v) -> Value { return ToDegrees(v[0]); }},
};

const Operator* FindOperator(std::string_view name) {
  const auto* found = std::ranges::find(exp_level_list, name, &Operator::name);
  return found == std::end(exp_level_list) ? nullptr : found;
}

// The shunting-yard algorithm, fed one character at a time.
class PostfixBuilder {
 public:
  // A minus is a sign where an operand is due, as in "2*-3", and a subtraction after a number or a
  // closing parenthesis. The sign waits for the next number, so "-(3+4)" becomes -3 4 +.
  void Add(char character) {
    if (character == ' ') return;
    const Operator* symbol = FindOperator({&character, 1});
    const bool is_sign = character == '-' && expects_operand_;
    expects_operand_ = symbol != nullptr || character == '(';
    if (is_sign) {
      is_negative_ = true;
    } else if (expects_operand_ || character == ')') {
      EndWord();
      // An opening parenthesis is no operator, so `symbol` is null here, which is the PARENTHESIS
      // marker.
      character == ')' ? CloseParenthesis() : Push(symbol);
    } else if (const Operator* function = FindOperator(word_ += character)) {
      word_.clear();
      Push(function);
    }
  }

  std::vector<ExpressionToken> Finish() {
    EndWord();
    while (!stack_.empty()) CloseParenthesis();
    return std::move(output_);
  }

 private:
  static constexpr const Operator* PARENTHESIS = nullptr;

  void EndWord() {
    if (const Value number = ParseNumber(std::exchange(word_, {}))) {
      output_.emplace_back(std::exchange(is_negative_, false) ? -*number : *number);
    }
  }

  // Equal levels are popped too, which groups from the left: "8-3-2" becomes 8 3 - 2 -, giving 3.
  void PopFromLevel(int level) {
    for (; !stack_.empty() && stack_.back() != PARENTHESIS && stack_.back()->level >= level;
         stack_.pop_back()) {
      output_.emplace_back(std::string(stack_.back()->name));
    }
  }

  void Push(const Operator* op) {
    // A function stands before its operand, so nothing already waiting is complete when it
    // arrives.
    if (op != PARENTHESIS && !op->IsFunction()) PopFromLevel(op->level);
    stack_.push_back(op);
  }

  void CloseParenthesis() {
    PopFromLevel(0);
    if (!stack_.empty()) stack_.pop_back();
  }

  std::vector<ExpressionToken> output_;
  std::vector<const Operator*> stack_;
  std::string word_;
  bool expects_operand_ = true;
  bool is_negative_ = false;
};

}  // namespace

double CalcExpression(std::string_view str) {
  return CalcHouzuiExpression(ConvertToHouzuiExpression(str));
}

std::vector<ExpressionToken> ConvertToHouzuiExpression(std::string_view str) {
  PostfixBuilder builder;
  for (const char character : str) builder.Add(character);
  return builder.Finish();
}

double CalcHouzuiExpression(const std::vector<ExpressionToken>& houzui_stack) {
  std::vector<double> values;
  for (const ExpressionToken& token : houzui_stack) {
    if (const double* number = std::get_if<double>(&token)) {
      values.push_back(*number);
      continue;
    }
    const Operator* op = FindOperator(std::get<std::string>(token));
    if (op == nullptr || values.size() < op->operand_count) {
      ErrorLog("CalcExpression: cannot apply", std::get<std::string>(token));
      return 0;
    }
    const size_t first = values.size() - op->operand_count;
    const Value result = op->apply(values.data() + first);
    values.resize(first);
    // An empty result leaves the stack short, so in "2+1/0" the plus lacks an operand and the
    // answer is 0. Flooring goes downward for negatives too: -7/3 gives -2.34.
    if (result) values.push_back(std::floor(*result / PRECISION) * PRECISION);
  }
  return values.empty() ? 0 : values.front();
}

}  // namespace ostrel::GameMath
