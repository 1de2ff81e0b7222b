#include "framework/base/reflection_util.h"

#include <map>

#include "framework/base/regex.h"

namespace quorvel {

TypeInfo& Assembly::Add(const String& fullName, const std::type_info& native) {
    if (FindType(fullName) != nullptr) throw ArgumentException(fullName + " is already registered.");
    return types_.emplace_back(fullName, native);
}

const TypeInfo* Assembly::FindType(const String& fullName) const {
    const auto found = std::ranges::find(types_, fullName, &TypeInfo::FullName);
    return found == types_.end() ? nullptr : &*found;
}

namespace ReflectionUtil {
namespace {

std::map<String, Assembly> assemblies;

/// Group 1 is the module and group 2 the type.
RegexMatch MatchBracketForm(const String& typeFullName) {
    static const Regex BRACKET_FORM(R"(\[([a-zA-Z0-9_.]+)\]\s*([a-zA-Z0-9_.]+))");
    return BRACKET_FORM.Match(typeFullName);
}

String AssemblyNameOf(const String& typeFullName) {
    const String firstPart = typeFullName.Substring(0, typeFullName.IndexOf(u'.'));
    if (typeFullName == IMAGE_CONVERSION_TYPE) return IMAGE_CONVERSION_ASSEMBLY;
    const RegexMatch bracketed = MatchBracketForm(typeFullName);
    const String name = bracketed ? bracketed.Group(1) : firstPart;
    return name == ENGINE_NAMESPACE ? ENGINE_ASSEMBLY : name;
}

[[noreturn]] void ThrowMissing(const String& message, const TypeInfo& type, const String& member) {
    throw Exception(message + type.FullName() + "." + member);
}

const FieldInfo& PublicOrThrow(const FieldInfo* member, const String& message, const TypeInfo& type,
                               const String& name) {
    if (member == nullptr || !member->isPublic) ThrowMissing(message, type, name);
    return *member;
}

const MethodInfo* FindAccepting(const TypeInfo& type, const String& name, const Arguments& arguments) {
    if (std::ranges::any_of(arguments, &AnyValue::IsNull)) throw ArgumentNullException("A null argument has no type.");
    for (const MethodInfo& method : type.Methods()) {
        if (method.name == name && method.accepts(arguments)) return &method;
    }
    return nullptr;
}

const MethodInfo* FindOnly(const TypeInfo& type, const String& name, bool isStatic) {
    const MethodInfo* found = nullptr;
    for (const MethodInfo& method : type.Methods()) {
        if (method.name != name || method.isStatic != isStatic) continue;
        if (found != nullptr) throw AmbiguousMatchException(type.FullName() + "." + name + " is overloaded.");
        found = &method;
    }
    return found;
}

void SetMember(const TypeInfo& type, Object* object, const String& name, const AnyValue& value) {
    try {
        GetField(type, object, name).SetValue(object, value);
    } catch (const Exception&) {
        GetProperty(type, object, name).SetValue(object, value);
    }
}

}  // namespace

Assembly& RegisterAssembly(const String& name) {
    return assemblies[name];
}

Assembly& GetEntryAssembly() {
    return RegisterAssembly(GAME_ASSEMBLY);
}

const Assembly& GetAssembly(const String& typeFullName) {
    const String name = AssemblyNameOf(typeFullName);
    const auto found = assemblies.find(name);
    if (found == assemblies.end()) throw Exception("DLLが見つかりません:" + name);
    return found->second;
}

const TypeInfo& GetType(const String& typeFullName) {
    const Assembly& assembly = GetAssembly(typeFullName);
    const RegexMatch bracketed = MatchBracketForm(typeFullName);
    const String typeName = bracketed ? bracketed.Group(2) : typeFullName;
    std::u16string candidate(typeName.Units());
    while (true) {
        if (const TypeInfo* type = assembly.FindType(candidate)) return *type;
        const size_t lastDot = candidate.rfind(u'.');
        if (lastDot == candidate.npos) throw Exception("クラスが見つかりません:" + typeName);
        candidate[lastDot] = u'+';
    }
}

const TypeInfo& GetType(const std::type_info& native) {
    for (const auto& [name, assembly] : assemblies) {
        for (const TypeInfo& type : assembly.Types()) {
            if (type.Describes(native)) return type;
        }
    }
    throw Exception("クラスが見つかりません:" + ShortTypeName(native));
}

const FieldInfo& GetField(const TypeInfo& type, const String& fieldName) {
    return PublicOrThrow(type.FindField(fieldName), "フィールド名が見つかりません:", type, fieldName);
}

const FieldInfo& GetField(const String& typeFullName, const String& fieldName) {
    return GetField(GetType(typeFullName), fieldName);
}

const FieldInfo& GetProperty(const TypeInfo& type, const String& propertyName) {
    return PublicOrThrow(type.FindProperty(propertyName), "プロパティ名が見つかりません:", type, propertyName);
}

const FieldInfo& GetField(const TypeInfo& type, const Object* object, const String& fieldName) {
    const FieldInfo& field = GetField(type, fieldName);
    if (field.isStatic != (object == nullptr)) ThrowMissing("フィールド名が見つかりません:", type, fieldName);
    return field;
}

const FieldInfo& GetProperty(const TypeInfo& type, const Object* object, const String& propertyName) {
    const FieldInfo& property = GetProperty(type, propertyName);
    if (property.isStatic != (object == nullptr)) ThrowMissing("プロパティ名が見つかりません:", type, propertyName);
    return property;
}

const FieldInfo& GetProperty(const String& typeFullName, const String& propertyName) {
    return GetProperty(GetType(typeFullName), propertyName);
}

const MethodInfo& GetMethod(const TypeInfo& type, const String& methodName, const std::optional<Arguments>& arguments) {
    const int parenthesis = methodName.LastIndexOf(u'(');
    const String name = parenthesis < 0 ? methodName : methodName.Substring(0, parenthesis);
    const MethodInfo* method = arguments ? FindAccepting(type, name, *arguments) : FindOnly(type, name, true);
    if (method == nullptr && !arguments) method = FindOnly(type, name, false);
    if (method == nullptr) ThrowMissing("メソッド名が見つかりません:", type, name);
    return *method;
}

const MethodInfo& GetMethod(const String& typeFullName, const String& methodName,
                            const std::optional<Arguments>& arguments) {
    return GetMethod(GetType(typeFullName), methodName, arguments);
}

AnyValue Call(const TypeInfo& type, Object* object, const String& methodName,
              const std::optional<Arguments>& arguments) {
    const MethodInfo& method = GetMethod(type, methodName, arguments);
    try {
        return method.call(object, arguments.value_or(Arguments()));
    } catch (const Exception&) {
        throw TargetInvocationException(type.FullName() + "." + method.name + " failed.", std::current_exception());
    }
}

void SetValue(const String& typeFullName, const String& name, const AnyValue& value) {
    SetMember(GetType(typeFullName), nullptr, name, value);
}

void SetValue(Object& object, const String& name, const AnyValue& value) {
    SetMember(GetType(typeid(object)), &object, name, value);
}

AnyValue GetEnum(const String& typeFullName, int value) {
    return GetType(typeFullName).ToEnum(value);
}

}  // namespace ReflectionUtil
}  // namespace quorvel
