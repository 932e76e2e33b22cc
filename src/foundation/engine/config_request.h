// One text given to a Config method: "name", "name=value", "name[i]=value" or "name(i)=value".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

struct ConfigRequest {
    static ConfigRequest parse(std::string_view text);

    /// Whether the key is `name`, without regard to case.
    bool is(std::string_view name) const;

    /// Decimal or 0x hexadecimal, as far as the digits go; 0 without any. Large numbers wrap.
    int valueAsInt() const;
    std::int64_t valueAsInt64() const;
    /// True for "true", "yes" and "1", in any case.
    bool valueAsBool() const;

    std::string key;
    std::string value;
    std::string indexText;
    int index = -1;
    bool isQuery = false;
};

} // namespace corvane
