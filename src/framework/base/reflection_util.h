// ReflectionUtil: the registry of described types, and access to their public members by name.
#pragma once

#include "framework/base/type_info.h"

namespace quorvel {

/// A named group of types, which live as long as the program.
class Assembly {
public:
    /// Adds a type, for the caller to describe its members. A second type of one name throws.
    TypeInfo& Add(const String& fullName, const std::type_info& native = typeid(void));

    /// Null when there is none.
    const TypeInfo* FindType(const String& fullName) const;
    const std::deque<TypeInfo>& Types() const { return types_; }

private:
    std::deque<TypeInfo> types_;
};

/// An overloaded method was asked for without arguments to choose by.
struct AmbiguousMatchException : Exception {
    using Exception::Exception;
};

/// Its cause is the error of a method that was called by name.
struct TargetInvocationException : Exception {
    using Exception::Exception;
};

/// A type name is "module.path.Type" or "[module] path.Type". Whatever is not found throws.
/// `ReflectionUtil` has only statics, so it is a namespace.
namespace ReflectionUtil {

inline constexpr const char* GAME_ASSEMBLY = "game";

/// The engine's types are named "host...", and lie in these two modules.
inline constexpr const char* ENGINE_NAMESPACE = "host";
inline constexpr const char* ENGINE_ASSEMBLY = "engine";
inline constexpr const char* IMAGE_CONVERSION_TYPE = "host.ImageConversion";
inline constexpr const char* IMAGE_CONVERSION_ASSEMBLY = "engine_images";

/// The module of that name, which the first call creates.
Assembly& RegisterAssembly(const String& name);

/// The module of the game's own types.
Assembly& GetEntryAssembly();

const Assembly& GetAssembly(const String& typeFullName);

/// A nested type may be written with "." for "+".
const TypeInfo& GetType(const String& typeFullName);
const TypeInfo& GetType(const std::type_info& native);

const FieldInfo& GetField(const TypeInfo& type, const String& fieldName);
const FieldInfo& GetField(const String& typeFullName, const String& fieldName);
const FieldInfo& GetProperty(const TypeInfo& type, const String& propertyName);
const FieldInfo& GetProperty(const String& typeFullName, const String& propertyName);

/// Chooses by the arguments when there is a list of them. The name may carry a parameter list, which is ignored.
const MethodInfo& GetMethod(const TypeInfo& type, const String& methodName, const std::optional<Arguments>& arguments);
const MethodInfo& GetMethod(const String& typeFullName, const String& methodName,
                            const std::optional<Arguments>& arguments);

/// Calls a method of `object`, or a static one when that is null.
AnyValue Call(const TypeInfo& type, Object* object, const String& methodName,
              const std::optional<Arguments>& arguments);

/// The member of that name among the static ones without an object, and among the instance ones with one.
const FieldInfo& GetField(const TypeInfo& type, const Object* object, const String& fieldName);
const FieldInfo& GetProperty(const TypeInfo& type, const Object* object, const String& propertyName);

/// The value of the field; when that fails in any way, of the property.
template <class T>
T GetValue(const TypeInfo& type, Object* object, const String& name) {
    try {
        return GetField(type, object, name).GetValue(object).To<T>();
    } catch (const Exception&) {
        return GetProperty(type, object, name).GetValue(object).To<T>();
    }
}

template <class T>
T GetValue(const String& typeFullName, const String& name) {
    return GetValue<T>(GetType(typeFullName), nullptr, name);
}

template <class T>
T GetValue(Object& object, const String& name) {
    return GetValue<T>(GetType(typeid(object)), &object, name);
}

/// Sets the field; when that fails in any way, the property.
void SetValue(const String& typeFullName, const String& name, const AnyValue& value);
void SetValue(Object& object, const String& name, const AnyValue& value);

template <class T = void>
T Invoke(const TypeInfo& type, Object* object, const String& methodName, const std::optional<Arguments>& arguments) {
    const AnyValue result = Call(type, object, methodName, arguments);
    if constexpr (!std::is_void_v<T>) return result.To<T>();
}

template <class T = void>
T Invoke(const String& typeFullName, const String& methodName, const std::optional<Arguments>& arguments = {}) {
    return Invoke<T>(GetType(typeFullName), nullptr, methodName, arguments);
}

template <class T = void>
T Invoke(Object& object, const String& methodName, const std::optional<Arguments>& arguments = {}) {
    return Invoke<T>(GetType(typeid(object)), &object, methodName, arguments);
}

AnyValue GetEnum(const String& typeFullName, int value);

}  // namespace ReflectionUtil
}  // namespace quorvel
