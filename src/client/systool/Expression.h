#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The formulas of the particle effects' parameters: numbers, + - * /, parentheses and the functions abs,
// sin, cos, tan, atan2, rad and deg. Operators of one level group from the left, a minus sign belongs to
// the next number, and every computed value is cut down to hundredths.
namespace ostrel::GameMath {

// A number or the name of an operator.
using ExpressionToken = std::variant<double, std::string>;

// The value of a formula; 0 when it has none, as after a division by zero.
double CalcExpression(std::string_view str);

// A formula in postfix order. Words that are neither numbers nor functions are dropped.
std::vector<ExpressionToken> ConvertToHouzuiExpression(std::string_view str);

// The value of a postfix list. An operator that lacks an operand is logged and gives 0.
double CalcHouzuiExpression(const std::vector<ExpressionToken>& houzui_stack);

}  // namespace ostrel::GameMath
