#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/resources/JsonValue.h"

// Plain records saved as compact JSON: the keys are the public fields in declaration order, the
// values bools, numbers, strings, nested records and arrays of those.
//
//     struct MetaSave { bool MusicOn = true; float MusicVolume = 0.2f; };
//     TW_RECORD(MetaSave, MusicOn, MusicVolume)
//     std::string text = engine::ToJson(meta);       // {"MusicOn":true,"MusicVolume":0.2}
//     bool ok = engine::FromJson(text, meta);
//
// TW_RECORD goes right after the struct, in the struct's namespace, listing its fields in
// declaration order (up to 64).
//
// nlohmann's own NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT (3.11.2) writes only
// nlohmann::json, whose keys come out sorted, and turns floats into doubles
// (0.20000000298023224), converts between bools and numbers silently and fills the record as it
// goes. So we keep its for-each macro and do the fields ourselves.

/// Declares Type a record made of the listed fields, in this order.
#define TW_RECORD(Type, ...)                                                                      \
    inline void TwWriteRecord(::engine::OrderedJson& twJson, const Type& twRecord) {              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_RECORD_WRITE_FIELD, __VA_ARGS__))             \
    }                                                                                             \
    inline bool TwReadRecord(const ::engine::OrderedJson& twJson, Type& twRecord,                 \
                             std::string& twError) {                                              \
        return true NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_RECORD_READ_FIELD, __VA_ARGS__)); \
    }

#define TW_RECORD_WRITE_FIELD(field) \
    ::engine::jsonrecord::WriteField(twJson, #field, twRecord.field);
#define TW_RECORD_READ_FIELD(field) \
    &&::engine::jsonrecord::ReadField(twJson, #field, twRecord.field, twError)

namespace engine {

namespace jsonrecord {

/// A type declared with TW_RECORD.
template <class V>
concept Record = requires(OrderedJson& j, const V& v) {
    TwWriteRecord(j, v);
};

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

/// "head: inner" for a leaf message, "head.inner" or "head[i]..." when inner names a deeper field.
std::string Nest(std::string_view head, const std::string& inner);

/// The JSON value of a record field.
template <class V>
OrderedJson Write(const V& v) {
    if constexpr (JsonScalarType<V>) {
        return WriteJsonScalar(v);
    } else if constexpr (IsVector<V>::value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& element : v) array.push_back(Write(element));
        return array;
    } else {
        static_assert(Record<V>, "a record field must be a scalar, a vector or a TW_RECORD");
        OrderedJson object = OrderedJson::object();
        TwWriteRecord(object, v);
        return object;
    }
}

/// Reads a record field's value; false with error set when the value has the wrong type.
template <class V>
bool Read(const OrderedJson& j, V& out, std::string& error) {
    if constexpr (JsonScalarType<V>) {
        return ReadJsonScalar(j, out, error);
    } else if constexpr (IsVector<V>::value) {
        if (!j.is_array()) {
            error = JsonMismatch("an array", j);
            return false;
        }
        V values;
        values.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename V::value_type element{};
            if (!Read(j[i], element, error)) {
                error = Nest("[" + std::to_string(i) + "]", error);
                return false;
            }
            values.push_back(std::move(element));
        }
        out = std::move(values);
        return true;
    } else {
        static_assert(Record<V>, "a record field must be a scalar, a vector or a TW_RECORD");
        if (!j.is_object()) {
            error = JsonMismatch("an object", j);
            return false;
        }
        return TwReadRecord(j, out, error);
    }
}

/// Adds one field to a record's object (TW_RECORD uses this).
template <class V>
void WriteField(OrderedJson& j, const char* name, const V& v) {
    j.emplace(name, Write(v));
}

/// Reads one field if the object has it (TW_RECORD uses this); a missing key keeps the value.
template <class V>
bool ReadField(const OrderedJson& j, const char* name, V& v, std::string& error) {
    auto it = j.find(name);
    if (it == j.end() || Read(*it, v, error)) return true;
    error = Nest(name, error);
    return false;
}

}  // namespace jsonrecord

/// The record as compact JSON (no white space), fields in declaration order.
template <jsonrecord::Record T>
std::string ToJson(const T& record) {
    return jsonrecord::Write(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

/// Reads a record from JSON text. Keys the record does not have are ignored; fields missing from
/// the text take the record type's defaults. On success record is replaced as a whole; on
/// failure (malformed text, a field of the wrong type) it is left as it was and, if error is
/// given, *error names the field at fault ("CameraPos.x: expected a number, got \"a\"").
template <jsonrecord::Record T>
bool FromJson(std::string_view text, T& record, std::string* error = nullptr) {
    std::string message;
    OrderedJson j;
    T fresh{};
    const bool ok = ParseJson(text, j, message) && jsonrecord::Read(j, fresh, message);
    if (ok)
        record = std::move(fresh);
    else if (error)
        *error = std::move(message);
    return ok;
}

TW_RECORD(Vec2, x, y)
TW_RECORD(Vec3, x, y, z)
TW_RECORD(Color, r, g, b, a)

}  // namespace engine
