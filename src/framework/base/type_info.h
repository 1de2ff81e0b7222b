// TypeInfo: the description of a type whose members are reached by name, built by explicit calls.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/base/any_value.h"

namespace host {
class Texture;
}

namespace quorvel {

class SceneComponent;
class SceneObject;

/// Whether a member of type `T` refers to an object of the engine: a scene object, a component or a texture, of any
/// class derived from them.
template <class T>
inline constexpr bool IS_ENGINE_OBJECT_REFERENCE = false;
template <class T>
inline constexpr bool IS_ENGINE_OBJECT_REFERENCE<Ref<T>> =
    std::is_base_of_v<SceneObject, T> || std::is_base_of_v<SceneComponent, T> || std::is_base_of_v<host::Texture, T>;

/// Marks a field of an `InterfaceBase` service whose value is handed to the service's setter.
struct QuorvelFrameworkFieldAttribute {
    QuorvelFrameworkFieldAttribute() = default;
    QuorvelFrameworkFieldAttribute(String foldout, String summary, bool playingReadOnly, bool onAwake)
        : Folder(std::move(foldout)),
          Summary(std::move(summary)),
          PlayingReadOnly(playingReadOnly),
          OnCreate(onAwake) {}
    QuorvelFrameworkFieldAttribute(String foldout, String summary, double minimum, double maximum, bool playingReadOnly,
                                   bool onAwake)
        : Folder(std::move(foldout)),
          Summary(std::move(summary)),
          Minimum(minimum),
          Maximum(maximum),
          PlayingReadOnly(playingReadOnly),
          OnCreate(onAwake) {}

    String Folder;  ///< The group in editing tools.
    String Summary;
    double Minimum = std::numeric_limits<double>::quiet_NaN();
    double Maximum = std::numeric_limits<double>::quiet_NaN();
    bool PlayingReadOnly = false;
    bool OnCreate = false;  ///< Handed over at the create step rather than at the start.
};

/// The short name of a member's type, in its C++ spelling ("int", "String"); an array's is its element's with "[]".
template <class T>
struct MemberTypeName {
    static String Get() { return ShortTypeName(typeid(T)); }
};
template <class T>
struct MemberTypeName<Array<T>> {
    static String Get() { return MemberTypeName<T>::Get() + "[]"; }
};

/// A field or a property. The object is null for a static one.
struct FieldInfo {
    String name;
    const std::type_info* type = nullptr;
    String typeName;
    bool isStatic = false;
    bool isPublic = true;
    bool isEngineObjectReference = false;
    std::optional<QuorvelFrameworkFieldAttribute> attribute;
    std::function<AnyValue(Object*)> getter;
    std::function<void(Object*, const AnyValue&)> setter;  ///< Empty for a constant or a read-only member.

    AnyValue GetValue(Object* object) const { return getter(object); }
    void SetValue(Object* object, const AnyValue& value) const;

    template <class T>
    bool HasType() const {
        return *type == typeid(T);
    }
};

using Arguments = std::vector<AnyValue>;

struct MethodInfo {
    String name;
    bool isStatic = false;
    std::function<bool(const Arguments&)> accepts;
    std::function<AnyValue(Object*, const Arguments&)> call;
};

/// Members keep the order in which they were added, and their addresses.
class TypeInfo {
public:
    /// `fullName` is dotted, with "+" before a nested type. Give `native` for a class whose objects are reflected on.
    explicit TypeInfo(String fullName, const std::type_info& native = typeid(void))
        : fullName_(std::move(fullName)), native_(&native) {}

    const String& FullName() const { return fullName_; }

    /// Without the namespace and the enclosing types.
    String Name() const;
    bool Describes(const std::type_info& native) const { return *native_ == native; }

    const std::deque<FieldInfo>& Fields() const { return fields_; }
    const std::deque<FieldInfo>& Properties() const { return properties_; }
    const std::deque<MethodInfo>& Methods() const { return methods_; }

    /// The first of that name, public or not; null when there is none.
    const FieldInfo* FindField(const String& name) const;
    const FieldInfo* FindProperty(const String& name) const;

    template <class T>
    FieldInfo& StaticField(const String& name, T& variable) {
        FieldInfo& field = Add<T>(fields_, name, true);
        field.getter = [&variable](Object*) { return AnyValue(variable); };
        field.setter = [&variable](Object*, const AnyValue& value) { variable = value.To<T>(); };
        return field;
    }

    /// A static field that never changes.
    template <class T>
    FieldInfo& Constant(const String& name, T value) {
        FieldInfo& field = Add<T>(fields_, name, true);
        field.getter = [value](Object*) { return AnyValue(value); };
        return field;
    }

    template <class Owner, class T>
    FieldInfo& Field(const String& name, T Owner::*member) {
        FieldInfo& field = Add<T>(fields_, name, false);
        field.getter = [member](Object* object) { return AnyValue(OwnerOf<Owner>(object).*member); };
        field.setter = [member](Object* object, const AnyValue& value) {
            OwnerOf<Owner>(object).*member = value.To<T>();
        };
        return field;
    }

    template <class T>
    FieldInfo& StaticProperty(const String& name, std::function<T()> get, std::function<void(T)> set = nullptr) {
        FieldInfo& property = Add<T>(properties_, name, true);
        property.getter = [get](Object*) { return AnyValue(get()); };
        if (set) property.setter = [set](Object*, const AnyValue& value) { set(value.To<T>()); };
        return property;
    }

    template <class Owner, class T>
    FieldInfo& Property(const String& name, std::function<T(Owner&)> get,
                        std::function<void(Owner&, T)> set = nullptr) {
        FieldInfo& property = Add<T>(properties_, name, false);
        property.getter = [get](Object* object) { return AnyValue(get(OwnerOf<Owner>(object))); };
        if (set) {
            property.setter = [set](Object* object, const AnyValue& value) {
                set(OwnerOf<Owner>(object), value.To<T>());
            };
        }
        return property;
    }

    template <class Result, class... Parameters>
    void StaticMethod(const String& name, Result (*function)(Parameters...)) {
        AddMethod<Parameters...>(name, true, [function](Object*, auto... values) { return function(values...); });
    }

    /// `function` takes the object first.
    template <class Result, class Owner, class... Parameters>
    void Method(const String& name, Result (*function)(Owner&, Parameters...)) {
        AddMethod<Parameters...>(name, false, [function](Object* object, auto... values) {
            return function(OwnerOf<Owner>(object), values...);
        });
    }

    /// Lets `CreateInstance` make objects of this type.
    template <class T>
    TypeInfo& DefaultConstructor() {
        create_ = [] { return Ref<Object>(Make<T>()); };
        return *this;
    }

    /// A type without a `DefaultConstructor` cannot be made, and so counts as abstract.
    bool IsAbstract() const { return create_ == nullptr; }

    /// Records that the class `T` implements each of `Interfaces`, which `HasInterface` then answers.
    template <class T, class... Interfaces>
    TypeInfo& Implements() {
        static_assert((std::is_base_of_v<Interfaces, T> && ...), "the class does not implement that interface");
        (interfaces_.push_back(&typeid(Interfaces)), ...);
        return *this;
    }

    template <class Interface>
    bool HasInterface() const {
        return std::ranges::any_of(interfaces_,
                                   [](const std::type_info* known) { return *known == typeid(Interface); });
    }

    /// Throws NotSupportedException for a type without a `DefaultConstructor`.
    Ref<Object> CreateInstance() const {
        if (!create_) throw NotSupportedException("No default constructor: " + fullName_);
        return create_();
    }

    /// Makes this the description of an enumeration with these values.
    template <class Enum>
    void Enumeration(std::initializer_list<Enum> values) {
        for (const Enum value : values) {
            enumValues_.push_back(static_cast<int>(value));
        }
        toEnum_ = [](int value) { return AnyValue(static_cast<Enum>(value)); };
    }
    const std::vector<int>& EnumValues() const { return enumValues_; }

    /// Throws ArgumentException unless this describes an enumeration.
    AnyValue ToEnum(int value) const;

private:
    template <class Owner>
    static Owner& OwnerOf(Object* object) {
        if (object == nullptr) ThrowNullReference();
        auto* owner = dynamic_cast<Owner*>(object);
        if (owner == nullptr) ThrowInvalidCast();
        return *owner;
    }

    template <class T>
    static FieldInfo& Add(std::deque<FieldInfo>& members, const String& name, bool isStatic) {
        members.push_back({.name = name,
                           .type = &typeid(T),
                           .typeName = MemberTypeName<T>::Get(),
                           .isStatic = isStatic,
                           .isEngineObjectReference = IS_ENGINE_OBJECT_REFERENCE<T>});
        return members.back();
    }

    template <class... Parameters, class Body>
    void AddMethod(const String& name, bool isStatic, Body body) {
        AddIndexedMethod<std::decay_t<Parameters>...>(name, isStatic, body, std::index_sequence_for<Parameters...>());
    }

    template <class... Parameters, class Body, size_t... Index>
    void AddIndexedMethod(const String& name, bool isStatic, Body body, std::index_sequence<Index...>) {
        const auto accepts = [](const Arguments& arguments) {
            return arguments.size() == sizeof...(Index) && (arguments[Index].template Is<Parameters>() && ...);
        };
        const auto call = [body](Object* object, [[maybe_unused]] const Arguments& arguments) -> AnyValue {
            if constexpr (std::is_void_v<std::invoke_result_t<Body, Object*, Parameters...>>) {
                body(object, At(arguments, Index).template To<Parameters>()...);
                return nullptr;
            } else {
                return body(object, At(arguments, Index).template To<Parameters>()...);
            }
        };
        methods_.push_back({name, isStatic, accepts, call});
    }

    String fullName_;
    const std::type_info* native_;
    std::deque<FieldInfo> fields_;
    std::deque<FieldInfo> properties_;
    std::deque<MethodInfo> methods_;
    Ref<Object> (*create_)() = nullptr;
    std::vector<const std::type_info*> interfaces_;
    std::vector<int> enumValues_;
    std::function<AnyValue(int)> toEnum_;
};

/// `EnumArray` has only statics, so it is a namespace.
namespace EnumArray {

/// The length of an array indexed by the enumeration: its largest value plus one, and at least 0.
int GetLength(const TypeInfo& type);

}  // namespace EnumArray
}  // namespace quorvel
