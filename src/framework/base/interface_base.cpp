/*
 * Puts framework services on scene objects and fills their fields in two stages. First, text
 * settings are parsed into non-public fields by the field's registered type; then the marked
 * fields are handed to properties or accessors. That order matters, because the second stage
 * passes on whatever the fields hold at that moment. `OnCreate` and `Start` each run the second
 * stage for their own set of marked fields, and `initialized_` tells `Start` whether the create
 * step has taken place.
 */
#include "framework/base/interface_base.h"

#include "framework/app/application.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/base/regex.h"
#include "framework/base/string_ex.h"
#include "framework/render/graphics.h"
#include "host/draw_types.h"
#include "host/files.h"

namespace quorvel {
namespace {

constexpr const char* FRAMEWORK_OBJECT = "QuorvelFramework";

/// Null when the service has no settings.
String ReadSettings(const TypeInfo& type) {
    // The file bears the full class name, not the shorter `ServiceName`:
    // "QuorvelSoundInterface.txt" rather than "Sound.txt".
    const std::string path = host::GetPackageFolder() + "/Resources/SerializedObjects/" + type.Name().Utf8() + ".txt";
    const auto bytes = host::ReadFile(path);
    return bytes ? JString::New(Bytes::From(*bytes)) : nullptr;
}

bool ParseBool(const String& text) {
    if (StringEx::EqualsIgnoreCase(text, "true")) return true;
    if (StringEx::EqualsIgnoreCase(text, "false")) return false;
    // Throwing makes the loader log the line, and the field keeps its value.
    throw FormatException("\"" + text + "\" is neither true nor false.");
}

host::FloatRect ParseRectangle(const String& text) {
    // The labels must come in this order, with anything between them: "x:1, y:2, width:30,
    // height:40" gives {1, 2, 30, 40}. A number takes digits and points only, so a minus sign does
    // not match.
    static const Regex RECTANGLE(
        R"(x\s*:\s*([0-9.]+).*y\s*:\s*([0-9.]+).*width\s*:\s*([0-9.]+).*height\s*:\s*([0-9.]+))");
    const RegexMatch match = RECTANGLE.Match(text);
    const auto number = [&](int group) { return JFloat::ParseFloat(match.Group(group)); };
    return {number(1), number(2), number(3), number(4)};
}

bool IsUnsupportedEngineType(const FieldInfo& field) {
    return field.HasType<host::Vector2>() || field.HasType<host::Vector3>() || field.isEngineObjectReference;
}

/// Null for a field that settings leave alone.
AnyValue ParseSetting(const FieldInfo& field, const String& text) {
    if (field.HasType<int>()) return JInteger::ParseInt(text);
    if (field.HasType<int64_t>()) return JLong::ParseLong(text);
    if (field.HasType<float>()) return JFloat::ParseFloat(text);
    if (field.HasType<double>()) return JDouble::ParseDouble(text);
    if (field.HasType<bool>()) return ParseBool(text);
    if (field.HasType<String>()) return text;
    if (field.HasType<host::FloatRect>()) return ParseRectangle(text);
    // A colour is written as one ARGB integer.
    if (field.HasType<host::Color>()) return Graphics::ArgbToColor(JInteger::ParseInt(text));
    // These types throw, so the line shows up in the log, whereas other unhandled types give null
    // and are passed over silently.
    if (IsUnsupportedEngineType(field)) throw Exception("un suppoerted type");
    return nullptr;
}

String PropertyNameOf(const String& fieldName) {
    const String name = fieldName.Substring(0, 1).ToUpper() + fieldName.Substring(1);
    // Drops one underscore at most: "maxSpeed_" gives "MaxSpeed", but "speed__" gives "Speed_".
    return name.EndsWith("_") ? name.Substring(0, name.Length() - 1) : name;
}

/// The object under which the framework's own services stand; null for any other service.
Ref<SceneObject> ParentFor(const TypeInfo& type) {
    // The test looks at the qualified name, so "framework" may stand anywhere in it.
    if (!type.FullName().Contains("framework")) return nullptr;
    const Ref<SceneObject> parent = SceneObject::Find(FRAMEWORK_OBJECT);
    return parent ? parent : SceneObject::Create(FRAMEWORK_OBJECT);
}

}  // namespace

IApplication& InterfaceComponent::App() {
    // An application instance must exist before the first call.
    return *IApplication::instance_;
}

void InterfaceComponent::OnCreate() {
    // The flag is set before the work, so a call made from within `Init` returns at once, and an
    // `Init` that throws is not run again.
    if (std::exchange(initialized_, true)) return;
    if (!Config::TESSEL_EDITOR) LoadSerializedObjects();
    Init();
}

void InterfaceComponent::Start() {
    // `Init` is not made up for here: fields marked for the create step are not transferred when
    // that step was missed.
    if (!initialized_) LoadSerializedObjects();
    InitField(false);
}

void InterfaceComponent::LoadSerializedObjects() {
    String settings;
    try {
        settings = ReadSettings(Type());
    } catch (const Exception& error) {
        // After a failed read `settings` is still null, so the service goes on with the values it
        // has.
        Log::Info(error);
    }
    if (settings.IsNull()) return;

    for (const String& line : settings.Split(u'\n')) {
        // The try stands inside the loop so that a bad line costs only itself. A blank line counts
        // as bad, as it has no "=".
        try {
            ApplySetting(line);
        } catch (const Exception& error) {
            Log::Info(line, error);
        }
    }
}

void InterfaceComponent::ApplySetting(const String& line) {
    // Only the first "=" separates, so "title = a=b" sets "title" to "a=b".
    const int equals = line.IndexOf(u'=');
    if (equals < 0) throw FormatException("The line has no \"=\".");
    const String name = line.Substring(0, equals).Trim();
    const FieldInfo* field = Type().FindField(name);
    // Public and static fields are refused just like unknown names.
    if (field == nullptr || field->isPublic || field->isStatic) throw KeyNotFoundException("No setting " + name + ".");

    const AnyValue value = ParseSetting(*field, line.Substring(equals + 1).Trim());
    if (!value.IsNull()) field->SetValue(this, value);
}

void InterfaceComponent::InitField(bool onCreate) {
    // Called for its effect on `fieldAccessors_`, which `Transfer` searches; the returned copy is
    // not needed.
    GetFieldAccessor();
    for (const FieldInfo& field : Type().Fields()) {
        if (!field.isStatic && field.attribute && field.attribute->OnCreate == onCreate) Transfer(field);
    }
}

void InterfaceComponent::Transfer(const FieldInfo& field) {
    const String propertyName = PropertyNameOf(field.name);
    // A property wins over an accessor.
    if (const FieldInfo* property = Type().FindProperty(propertyName)) {
        property->SetValue(this, field.GetValue(this));
        return;
    }
    // Accessors are found by the raw field name, so a service must call `Add` with "speed_" and
    // not "Speed".
    const auto accessor = std::ranges::find(fieldAccessors_, field.name, &QuorvelFrameworkFieldAccessor::Name);
    if (accessor == fieldAccessors_.end()) {
        Log::Error("プロパティ「" + propertyName + "」が見つかりません");
    } else if (const auto set = accessor->SetMethod) {
        set(field.GetValue(this));
    }
}

std::vector<QuorvelFrameworkFieldAccessor> InterfaceComponent::GetFieldAccessor() {
    // Without this, each call would append the same accessors again.
    fieldAccessors_.clear();
    OnInitFieldAccessor();
    return fieldAccessors_;
}

void InterfaceComponent::Add(const String& fieldName, std::function<AnyValue()> getMethod,
                             std::function<void(const AnyValue&)> setMethod) {
    fieldAccessors_.push_back({fieldName, std::move(getMethod), std::move(setMethod)});
}

String InterfaceComponent::ServiceName(const TypeInfo& type) {
    static const Regex SERVICE_CLASS("Quorvel([a-zA-Z0-9]+)Interface");
    const RegexMatch match = SERVICE_CLASS.Match(type.Name());
    return match ? match.Group(1) : type.Name();
}

/// Runs no create step: the application runs it as it starts for the services then under the framework's object, and
/// the engine's start of a component that missed it loads the settings in its place.
Ref<SceneObject> InterfaceComponent::InstantiateService(const TypeInfo& type, Ref<InterfaceComponent> (*create)()) {
    // Done before the search, so the framework's object is created even when the service already
    // stands somewhere.
    const Ref<SceneObject> parent = ParentFor(type);
    // `InterfaceBase` looks the object up by this same name, so both must take it from
    // `ServiceName`.
    const String name = ServiceName(type);
    Ref<SceneObject> object = SceneObject::Find(name);
    if (!object) {
        object = SceneObject::Create(name, parent);
        object->AddComponent(create());
    } else if (object->Components().empty()) {
        // An object that exists but is bare gets its service here, with the settings loaded at
        // once. One that has any component is taken to carry its service already and is returned
        // unchanged.
        const Ref<InterfaceComponent> service = create();
        object->AddComponent(service);
        service->LoadSerializedObjects();
    }
    return object;
}

}  // namespace quorvel
