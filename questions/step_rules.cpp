/*
 * Tests the carry rule by working a sum or difference in decimal columns, lowest first.
 */
#include "questions/step_rules.hpp"

namespace mathpractice {

bool meets_carry(Operation operation, const Integer& a, const Integer& b, CarryRule rule) {
    if (rule == CarryRule::any) return true;
    if (operation != Operation::add && operation != Operation::subtract) return true;
    Integer x = a, y = b;
    int carry = 0;
    bool any = false;
    while (x > 0 || y > 0) {
        const int dx = static_cast<int>(x % 10), dy = static_cast<int>(y % 10);
        x /= 10;
        y /= 10;
        // The previous carry counts too: 95 + 7 carries at 5 + 7 and again at 9 + 0 + 1.
        carry = operation == Operation::add ? (dx + dy + carry >= 10) : (dx - dy - carry < 0);
        any = any || carry != 0;
    }
    return rule == CarryRule::some ? any : !any;
}

}  // namespace mathpractice
