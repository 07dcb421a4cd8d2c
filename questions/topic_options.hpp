#pragma once
// The choices of the kinds that a unit of the textbook asks for beyond the four operations:
// 连加连减, 估算, 比 and 百分数.

namespace mathpractice {

// 化简比 ("12 : 18 = （ ）:（ ）", answered "2 : 3") or 求比值 ("12 : 18 = （ ）", answered "2/3").
enum class RatioForm { simplify, value };

}  // namespace mathpractice
