#include "json_writer.h"

#include <charconv>
#include <cmath>

#include "numbers.h"

namespace pm {

void JsonWriter::Separate()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (first_.empty()) return;
    if (first_.back())
        first_.back() = false;
    else
        out_ += ',';
}

JsonWriter& JsonWriter::BeginObject()
{
    Separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    first_.pop_back();
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    Separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    first_.pop_back();
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    String(key);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Real(double v)
{
    Separate();
    if (std::isfinite(v))
        AppendReal17(out_, v);
    else
        out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::Integer(long long v)
{
    Separate();
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool v)
{
    Separate();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    Separate();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view s)
{
    Separate();
    // Printable ASCII without a quote or a backslash stands as it is; any other text is
    // written by the JSON library, escapes and replacements included.
    bool plain = true;
    for (char c : s)
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    if (plain) {
        out_ += '"';
        out_ += s;
        out_ += '"';
    } else {
        out_ += nlohmann::ordered_json(std::string(s)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    return *this;
}

JsonWriter& JsonWriter::Value(const nlohmann::ordered_json& v)
{
    using nlohmann::ordered_json;
    switch (v.type()) {
    case ordered_json::value_t::object:
        BeginObject();
        for (auto it = v.begin(); it != v.end(); ++it) {
            Key(it.key());
            Value(it.value());
        }
        return EndObject();
    case ordered_json::value_t::array:
        BeginArray();
        for (const auto& e : v) Value(e);
        return EndArray();
    case ordered_json::value_t::number_float:
        return Real(v.get<double>());
    case ordered_json::value_t::string:
        return String(v.get_ref<const std::string&>());
    default:
        Separate();
        out_ += v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        return *this;
    }
}

}  // namespace pm
