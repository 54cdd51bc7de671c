#pragma once
#include "engine/data/DataContext.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldType.h"
#include "engine/data/Fields.h"
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The wire form of a bare array: an object with the one member "Items", {"Items":[1,2,3]}.
template <class T> struct Wrapper {
    std::vector<T> Items;
    void Describe(engine::Fields& f);
};

// Bare arrays to and from JSON text through the record serializer, which reads and writes objects,
// by wrapping them in a Wrapper. Element types are any authored field type: numbers, strings, enums,
// the engine's math types and records with `Describe`.
class JsonHelper {
public:
    static constexpr const char* itemsKey = "Items";

    // {"Items":[...]}, compact, or indented by four spaces with `prettyPrint`.
    template <class T> static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false);
    // The "Items" of a wrapper object; an empty array when the member is missing, other members ignored.
    // Throws std::runtime_error naming the line, column and what is wrong when the text is not JSON,
    // not an object, or "Items" (or an element) has the wrong type.
    template <class T> static std::vector<T> FromJson(std::string_view json);

private:
    using Json = nlohmann::ordered_json;

    static std::string Dump(const Json& document, bool prettyPrint);
    // The "Items" value of the parsed `document`, or null when it has none; throws as FromJson.
    static const Json* ParseItems(std::string_view json, Json& document);
    // Throws when reading found errors, pointing at the first one.
    static void ThrowOnErrors(std::string_view json, const engine::DataErrors& errors);
};

template <class T> void Wrapper<T>::Describe(engine::Fields& f) {
    f(JsonHelper::itemsKey, Items);
}

template <class T> std::string JsonHelper::ToJson(const std::vector<T>& array, bool prettyPrint) {
    engine::DataErrors errors;
    engine::DataContext context("JSON array", errors);
    Json document = Json::object();
    engine::FieldCodec::Write(engine::FieldTypeOf<std::vector<T>>(), &array, document[itemsKey], context);
    return Dump(document, prettyPrint);
}

template <class T> std::vector<T> JsonHelper::FromJson(std::string_view json) {
    Json document;
    const Json* items = ParseItems(json, document);
    Wrapper<T> wrapper;
    if (!items) return std::move(wrapper.Items);
    engine::DataErrors errors;
    engine::DataContext context("JSON array", errors);
    engine::DataContext::Scope scope(context, itemsKey);
    engine::FieldCodec::Read(engine::FieldTypeOf<std::vector<T>>(), &wrapper.Items, *items, context);
    ThrowOnErrors(json, errors);
    return std::move(wrapper.Items);
}
