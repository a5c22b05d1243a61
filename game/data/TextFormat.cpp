#include "game/data/TextFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace jigsaw {

namespace {

// The signature, and for each of its items whether a "*" consumes it.
struct Signature {
    std::string items;
    std::string stars;
};

// Digits of a width or precision; false when they ask for more than kMaxFieldWidth.
bool FieldWithin(const char*& p) {
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        if (value > kMaxFieldWidth) return false;
        ++p;
    }
    return true;
}

std::optional<Signature> Parse(const char* text) {
    if (!text) return std::nullopt;
    Signature out;
    auto add = [&out](const std::string& item, bool star = false) {
        if (!out.items.empty()) out.items += ',';
        out.items += item;
        out.stars += star ? '*' : '-';
    };
    for (const char* p = text; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0'", *p)) ++p;
        if (*p == '*') {
            add("i", true);
            ++p;
        } else {
            if (!FieldWithin(p) || *p == '$') return std::nullopt;
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                add("i", true);
                ++p;
            } else if (!FieldWithin(p)) {
                return std::nullopt;
            }
        }
        std::string length;
        // hh and h still pass a promoted int, so they read the same argument as no prefix.
        if (p[0] == 'h' && p[1] == 'h') p += 2;
        else if (*p == 'h') ++p;
        else if (p[0] == 'l' && p[1] == 'l') length = "ll", p += 2;
        else if (*p && std::strchr("lLjzt", *p)) length = std::string(1, *p++);
        if (!*p) return std::nullopt;
        const char c = *p;
        if (std::strchr("diouxXc", c)) add(length + "i");
        else if (std::strchr("fFeEgGaA", c)) add(length + "f");
        else if (c == 's') add(length + "s");
        else if (c == 'p' && length.empty()) add("p");
        else return std::nullopt;  // %n and everything unknown
    }
    return out;
}

}  // namespace

bool ShortEnoughForTable(const char* text) { return text && std::strlen(text) <= kMaxTableText; }

std::optional<std::string> FormatSignature(const char* text) {
    std::optional<Signature> s = Parse(text);
    if (!s) return std::nullopt;
    return std::move(s->items);
}

bool SameConversions(const char* text, const char* reference) {
    const auto a = Parse(text);
    const auto b = Parse(reference);
    if (!a || !b || a->items != b->items) return false;
    // A star the reference does not have would take a value meant for printing as a width.
    for (std::size_t i = 0; i < a->stars.size(); ++i)
        if (a->stars[i] == '*' && b->stars[i] != '*') return false;
    return true;
}

std::string FormatChecked(const char* text, const char* reference, ...) {
    const char* format = SameConversions(text, reference) ? text : reference;
    if (!format) return {};
    va_list args;
    va_start(args, reference);
    va_list again;
    va_copy(again, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::vsnprintf(nullptr, 0, format, args);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, again);
        out.assign(buf.data(), static_cast<std::size_t>(n));
    }
#pragma GCC diagnostic pop
    va_end(again);
    va_end(args);
    return out;
}

}  // namespace jigsaw
