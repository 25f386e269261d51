#pragma once

// JSON text written as it goes, the way the command line writes every JSON object: no
// spaces, reals with 17 significant digits (as %.17g), integers as integers, values that are
// not finite as null, and strings as the JSON library writes them (UTF-8 kept as it is,
// bytes that are no UTF-8 replaced by U+FFFD).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pm {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    // Containers; inside an object every value follows its Key.
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);

    // Values.
    JsonWriter& Real(double v);
    JsonWriter& Integer(long long v);
    JsonWriter& Bool(bool v);
    JsonWriter& Null();
    JsonWriter& String(std::string_view s);
    JsonWriter& Value(const nlohmann::ordered_json& v);  // a whole tree, as written above

private:
    void Separate();  // the comma before every element of a container but its first

    std::string& out_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool afterKey_ = false;
};

}  // namespace pm
