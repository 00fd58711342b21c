/*
 * Turns JSON descriptions into scene objects, for whole scenes, for templates spawned while
 * running and for trial builds in scratch worlds. BuildObject chooses between a plain object and a
 * template instance; an instance builds the template's description through BuildObject again and
 * then lays its own fields on top. A Build value carries the error list, the current reference
 * scope, the open templates and the object count through this recursion. Each build follows one
 * order: create the tree, resolve references, run the built checks. Only Spawn and LoadScene go on
 * to RunCreation, and only when no error was added.
 */
#include "platform/data/SceneBuilder.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Transform.h"

namespace tr {

std::shared_ptr<Template> Template::LoadAsset(Assets& assets, const std::string& path, DataErrors& errors) {
  auto json = assets.ReadJson(path, errors);
  if (!json) return nullptr;
  // Only the outer shape is checked here; the fields are checked when BuildObject walks the
  // description.
  if (!json->is_object()) {
    errors.Add({path, "", "", "a template is one object description ({...})"});
    return nullptr;
  }
  auto t = std::make_shared<Template>();
  t->path = path;
  t->description = std::move(*json);
  return t;
}

namespace {

// A "template" key sends a description to BuildInstance, so it needs no place in this list. "set"
// is missing too, which makes it an error on a plain object.
const char* const kPlainKeys[] = {"id",       "name",     "tag",   "layer",      "active",
                                  "position", "rotation", "scale", "components", "children"};
const char* const kInstanceKeys[] = {"template", "id",       "name",  "tag", "layer",      "active",
                                     "position", "rotation", "scale", "set", "components", "children"};

template <std::size_t N>
bool KnownKey(const std::string& key, const char* const (&keys)[N]) {
  for (const char* k : keys) {
    if (key == k) return true;
  }
  return false;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, Assets& assets, const ComponentRegistry& registry)
    : world_(world), assets_(assets), registry_(registry) {
  // Runs once, with no caller's error list at hand. Problems wait in layerErrors_ until BuildScene
  // reports them and refuses to build.
  ReadLayers();
}

void SceneBuilder::ReadLayers() {
  const std::string file = "config/layers.json";
  if (!assets_.Lists(file)) return;  // a game without layer names writes numbers
  auto json = assets_.ReadJson(file, layerErrors_);
  if (!json) return;
  if (!json->is_object()) {
    layerErrors_.Add({file, "", "", "expected {\"LayerName\": number, ...}"});
    return;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    const Json& v = it.value();
    // Read as 64 bits and more: 2^40 + 8 must not pass as 8.
    const bool whole = v.is_number_integer();
    // A value written as 8.0 is a float, not a whole number, and is refused along with -1 and 32.
    const bool inRange = whole && (v.is_number_unsigned() ? v.get<std::uint64_t>() <= 31u
                                                          : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31);
    if (!inRange) {
      layerErrors_.Add({file, "", it.key(), "expected a layer number from 0 to 31, got " + v.dump()});
      // A bad entry is skipped rather than ending the loop, so one pass reports all of them.
      continue;
    }
    layers_.emplace_back(it.key(), v.get<int>());
  }
}

// Callers run this after ResolveAll, so the checks see references already assigned, and before
// destroying anything, because the list holds plain component pointers. The swap empties the list,
// so no check runs twice.
void SceneBuilder::RunBuiltChecks(Build& build, BuiltFile file) const {
  std::vector<std::pair<Component*, ReadContext>> checks;
  checks.swap(build.builtChecks);
  for (const auto& [component, ctx] : checks) {
    if (const ComponentType* type = registry_.TypeOf(*component); type && type->checkBuilt) {
      type->checkBuilt(*component, file, ctx);
    }
  }
}

int SceneBuilder::LayerNamed(const std::string& name) const {
  for (const auto& [n, layer] : layers_) {
    if (n == name) return layer;
  }
  // ReadLayers admits only 0 to 31, so -1 cannot be mistaken for a layer.
  return -1;
}

ReadContext SceneBuilder::Context(Build& build, const std::string& file, const std::string& object) const {
  ReadContext ctx;
  ctx.assets = &assets_;
  ctx.errors = &build.errors;
  // Copied as it stands now: a context belongs to the reference scope that was current when it was
  // made.
  ctx.refs = build.refs;
  ctx.templatesSeen = &build.templatesSeen;
  ctx.file = file;
  ctx.object = object;
  return ctx;
}

SceneObject* SceneBuilder::BuildObject(const Json& description, Transform* parent, Build& build,
                                       const std::string& file) {
  if (!description.is_object()) {
    build.errors.Add({file, "", "", "an object description must be a JSON object ({...})"});
    return nullptr;
  }
  SceneObject* object = description.contains("template") ? BuildInstance(description, parent, build, file)
                                                         : BuildPlain(description, parent, build, file);
  // For an instance, BuildInstance has already put the outer scope back, so this id is defined in
  // the file that uses the template, while an id on the template's own root went into the inner
  // scope. A repeated id is an error and the first object keeps it.
  if (object && description.contains("id")) {
    ReadContext ctx = Context(build, file, object->name()).Nested("id");
    std::string id;
    if (ReadValue(description["id"], id, ctx)) {
      if (build.refs->IsDefined(id)) {
        ctx.Error("id \"" + id + "\" is used twice in this file");
      } else {
        build.refs->Define(id, *object);
      }
    }
  }
  return object;
}

SceneObject* SceneBuilder::BuildPlain(const Json& description, Transform* parent, Build& build,
                                      const std::string& file) {
  // The name is read ahead of the other fields because both CreateObject and the error messages
  // below need it.
  std::string name = "Object";
  if (description.contains("name")) {
    ReadContext ctx = Context(build, file, "").Nested("name");
    ReadValue(description["name"], name, ctx);
  }
  // An unknown key is an error but does not stop the build, so further mistakes in the same object
  // are reported as well.
  for (auto it = description.begin(); it != description.end(); ++it) {
    if (!KnownKey(it.key(), kPlainKeys)) {
      Context(build, file, name).Nested(it.key()).Error("unknown key of an object description");
    }
  }
  // The count runs over the whole build, nested templates included. It catches growth without a
  // cycle: if each template holds two instances of the next, 20 levels already make 2^20 objects.
  // Only the first object over the limit adds an error; the later ones return null silently.
  if (++build.objects > kMaxObjectsPerFile) {
    if (build.objects == kMaxObjectsPerFile + 1) {
      build.errors.Add({build.file, "", "",
                        "builds more than " + std::to_string(kMaxObjectsPerFile) +
                            " objects: do templates use each other over and over? (stopped in \"" + file + "\")"});
    }
    return nullptr;
  }
  SceneObject& object = build.world.CreateObject(name, parent);
  ReadCommon(description, object, build, file);
  if (description.contains("components")) AddComponents(description["components"], object, build, file);
  if (description.contains("children")) {
    const Json& children = description["children"];
    if (!children.is_array()) {
      Context(build, file, name).Nested("children").Error("expected a list of object descriptions");
    } else {
      // A child that returns null has already reported why, so its siblings are still built.
      for (const Json& child : children) BuildObject(child, &object.transform(), build, file);
    }
  }
  return &object;
}

SceneObject* SceneBuilder::BuildInstance(const Json& description, Transform* parent, Build& build,
                                         const std::string& file) {
  std::string path;
  ReadContext pathCtx = Context(build, file, "").Nested("template");
  if (!ReadValue(description["template"], path, pathCtx)) return nullptr;
  for (auto it = description.begin(); it != description.end(); ++it) {
    if (!KnownKey(it.key(), kInstanceKeys)) {
      Context(build, file, path).Nested(it.key()).Error("unknown key of a template instance");
    }
  }
  // Catches loops through several templates: while A builds B and B asks for A, A is still on the
  // stack. The object limit could not end every such loop, since only BuildPlain counts and a
  // template that is nothing but an instance of itself never gets there.
  for (const std::string& open : build.templateStack) {
    if (open == path) {
      pathCtx.Error("template \"" + path + "\" contains itself");
      return nullptr;
    }
  }
  // The size before loading shows whether Load reported anything itself, which decides the wording
  // below.
  const std::size_t before = build.errors.size();
  auto tmpl = assets_.Load<Template>(path, build.errors);
  if (!tmpl) {
    // The template's own error names the template; this one names the file and object that use it.
    pathCtx.Error(build.errors.size() == before ? "cannot load template \"" + path + "\""
                                                : "refers to a template that failed to load: \"" + path + "\"");
    return nullptr;
  }
  // Built here for real, every field of it is read (and its mistakes reported) now: no scratch build needed.
  validated_.insert(path);

  // The template's own ids and references live in their own scope.
  RefResolver inner;
  // The outer scope is set aside while the template's description is built and restored before the
  // instance's own fields are read. References in those fields therefore find ids of the using
  // file, not of the template.
  RefResolver* outer = build.refs;
  build.refs = &inner;
  build.templateStack.push_back(path);
  SceneObject* root = BuildObject(tmpl->description, parent, build, path);
  build.templateStack.pop_back();
  // Must happen in this function, because the inner resolver ends with it. It comes before the
  // null test so that bad references are reported even when the root failed.
  inner.ResolveAll(build.errors);
  build.refs = outer;
  if (!root) return nullptr;

  // The instance's fields go over the finished template: what it does not mention stays as the
  // template set it. "set" is applied before the instance's own components and children are added,
  // so overrides reach only what the template brought along.
  ReadCommon(description, *root, build, file);
  if (description.contains("set")) ApplySet(description["set"], *root, build, file);
  if (description.contains("components")) AddComponents(description["components"], *root, build, file);
  if (description.contains("children")) {
    const Json& children = description["children"];
    if (!children.is_array()) {
      Context(build, file, root->name()).Nested("children").Error("expected a list of object descriptions");
    } else {
      for (const Json& child : children) BuildObject(child, &root->transform(), build, file);
    }
  }
  return root;
}

// Runs once for a plain object. The root of a template instance passes through again with the
// instance's description, so each field is touched only when its key is present.
void SceneBuilder::ReadCommon(const Json& description, SceneObject& object, Build& build, const std::string& file) {
  ReadContext ctx = Context(build, file, object.name());
  // A plain object got its name at creation; only an instance has to rename an existing root.
  if (description.contains("name") && description.contains("template")) {
    std::string name;
    ReadContext c = ctx.Nested("name");
    if (ReadValue(description["name"], name, c)) object.SetName(name);
  }
  if (description.contains("tag")) {
    std::string tag;
    ReadContext c = ctx.Nested("tag");
    if (ReadValue(description["tag"], tag, c)) object.SetTag(tag);
  }
  if (description.contains("layer")) {
    ReadContext c = ctx.Nested("layer");
    const Json& v = description["layer"];
    // -1 stands for "leave the layer alone" and is what an unknown name ends up with.
    int layer = -1;
    if (v.is_string()) {
      layer = LayerNamed(v.get<std::string>());
      if (layer < 0) c.Error("unknown layer name \"" + v.get<std::string>() + "\" (see config/layers.json)");
    } else if (ReadValue(v, layer, c) && (layer < 0 || layer > 31)) {
      c.Error("layers are numbered 0 to 31");
      // Without this reset a number such as 40 would pass the test below and be set.
      layer = -1;
    }
    if (layer >= 0) object.SetLayer(layer);
  }
  if (description.contains("active")) {
    bool active = true;
    ReadContext c = ctx.Nested("active");
    if (ReadValue(description["active"], active, c)) object.SetActive(active);
  }
  Transform& t = object.transform();
  if (description.contains("position")) {
    glm::vec3 p = t.localPosition();
    ReadContext c = ctx.Nested("position");
    if (ReadValue(description["position"], p, c)) t.SetLocalPosition(p);
  }
  if (description.contains("rotation")) {
    glm::vec3 r{0.0f};
    ReadContext c = ctx.Nested("rotation");
    // Replaces the rotation, given as Euler angles in degrees; an instance's angles are not added
    // to those of its template.
    if (ReadValue(description["rotation"], r, c)) t.SetLocalRotation(EulerDegrees(r));
  }
  if (description.contains("scale")) {
    ReadContext c = ctx.Nested("scale");
    const Json& v = description["scale"];
    // A single number scales all axes alike: 2 becomes (2, 2, 2).
    if (v.is_number()) {
      float s = 1.0f;
      if (ReadValue(v, s, c)) t.SetLocalScale(glm::vec3(s));
    } else {
      glm::vec3 s{1.0f};
      if (ReadValue(v, s, c)) t.SetLocalScale(s);
    }
  }
}

void SceneBuilder::AddComponents(const Json& list, SceneObject& object, Build& build, const std::string& file) {
  ReadContext ctx = Context(build, file, object.name());
  if (!list.is_array()) {
    ctx.Nested("components").Error("expected a list of components");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    // Until the type is known, errors can name only the position, such as "components[2]"; from
    // fctx on they name the type instead.
    ReadContext cctx = ctx.Nested("components" + IndexPart(i));
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      cctx.Error("a component is an object with a \"type\"");
      continue;
    }
    const std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = registry_.Find(typeName);
    if (!type) {
      cctx.Error("unknown component type \"" + typeName + "\"");
      continue;
    }
    Component& component = object.Attach(type->create());
    // ApplySet finds components by this name, so overrides depend on it being set.
    component.SetTypeName(type->name);
    ReadContext fctx = ctx.Nested(typeName);
    type->readFields(component, c, fctx);
    if (c.contains("enabled")) {
      bool enabled = true;
      ReadContext ectx = fctx.Nested("enabled");
      if (ReadValue(c["enabled"], enabled, ectx)) component.SetEnabled(enabled);
    }
    // This check runs once the component's own fields are read, when references are not yet
    // resolved and children may not exist. Rules that need the finished tree belong in checkBuilt,
    // which is queued with its context for RunBuiltChecks.
    if (type->check) type->check(component, fctx);
    if (type->checkBuilt) build.builtChecks.emplace_back(&component, fctx);
  }
}

void SceneBuilder::ApplySet(const Json& set, SceneObject& root, Build& build, const std::string& file) {
  ReadContext ctx = Context(build, file, root.name()).Nested("set");
  if (!set.is_object()) {
    ctx.Error("expected {\"Child/Path:Type.field\": value, ...}");
    return;
  }
  // Each overridden component's data rules run once, after all of its overrides.
  std::vector<std::pair<Component*, ReadContext>> touched;
  for (auto it = set.begin(); it != set.end(); ++it) {
    const std::string& key = it.key();
    ReadContext kctx = ctx.Nested(key);
    // "Child/Path/Type.field" : the last path part before the dot is the component type.
    const std::size_t dot = key.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
      kctx.Error("expected \"Type.field\" or \"Child/Path/Type.field\"");
      continue;
    }
    const std::string left = key.substr(0, dot);
    const std::string field = key.substr(dot + 1);
    const std::size_t slash = left.rfind('/');
    const std::string path = slash == std::string::npos ? "" : left.substr(0, slash);
    const std::string typeName = slash == std::string::npos ? left : left.substr(slash + 1);
    SceneObject* target = path.empty() ? &root : root.FindChild(path);
    if (!target) {
      kctx.Error("the template has no child \"" + path + "\"");
      continue;
    }
    Component* component = nullptr;
    // The first component with a matching type name is taken, so a second one of the same type on
    // that object cannot be overridden.
    for (const auto& c : target->components()) {
      if (c->typeName() == typeName) {
        component = c.get();
        break;
      }
    }
    if (!component) {
      kctx.Error("object \"" + target->name() + "\" has no component \"" + typeName + "\"");
      continue;
    }
    const ComponentType* type = registry_.Find(typeName);
    ReadContext fctx = Context(build, file, target->name()).Nested(typeName);
    type->readField(*component, field, it.value(), fctx);
    bool seen = false;
    for (const auto& t : touched) seen = seen || t.first == component;
    if (!seen) touched.emplace_back(component, fctx);
  }
  // Waiting matters when fields depend on each other. If a template has min 1 and max 5 and the
  // overrides are min 6 and max 9, a check right after the first override would see 6 above 5.
  for (const auto& [component, fctx] : touched) {
    const ComponentType* type = registry_.Find(component->typeName());
    if (type && type->check) type->check(*component, fctx);
  }
}

SceneObject* SceneBuilder::Spawn(const Template& tmpl, Transform* parent, DataErrors& errors) {
  if (world_.objectCount() >= kMaxWorldObjects) {
    errors.Add({tmpl.path, "", "",
                "not spawned: the scene already holds " + std::to_string(world_.objectCount()) +
                    " objects, the most it may (" + std::to_string(kMaxWorldObjects) + ")"});
    return nullptr;
  }
  RefResolver refs;
  Build build{world_, errors, &refs, {}, {tmpl.path}, {}, 0, tmpl.path};
  // The caller's list may already hold errors, so success is judged by whether this build added
  // some.
  const std::size_t before = errors.size();
  SceneObject* root = BuildObject(tmpl.description, parent, build, tmpl.path);
  refs.ResolveAll(errors);
  if (root) RunBuiltChecks(build, BuiltFile{{root}, false});
  // One error anywhere discards the whole object, even if a root was built; the game never gets a
  // half-read template.
  if (!root || errors.size() > before) {
    if (root) {
      world_.Destroy(*root);
    }
    return nullptr;
  }
  // Creation comes last, when all references are assigned and the checks have passed.
  world_.RunCreation(*root);
  return root->destroyed() ? root : root;
}

bool SceneBuilder::BuildScene(const std::string& path, World& world, DataErrors& errors,
                              std::vector<SceneObject*>& roots) {
  const std::size_t before = errors.size();
  for (const DataError& e : layerErrors_.all()) errors.Add(e);
  // Stops before the scene is read: with an entry dropped from the layer table, each use of that
  // name would be reported as unknown too.
  if (!layerErrors_.empty()) return false;
  auto json = assets_.ReadJson(path, errors);
  if (!json) return false;
  if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
    errors.Add({path, "", "objects", "a scene file is {\"objects\": [ ...object descriptions... ]}"});
    return false;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    if (it.key() != "objects" && it.key() != "name") errors.Add({path, "", it.key(), "unknown key of a scene file"});
  }
  RefResolver refs;
  Build build{world, errors, &refs, {}, {}, {}, 0, path};
  for (const Json& description : (*json)["objects"]) {
    // The roots are handed out even when the build fails in the end, so the caller has to dispose
    // of them, as LoadScene does.
    if (SceneObject* o = BuildObject(description, nullptr, build, path)) roots.push_back(o);
  }
  refs.ResolveAll(errors);
  RunBuiltChecks(build, BuiltFile{roots, true});
  // Templates that the scene used directly are in validated_ by now and are skipped; this covers
  // the ones only mentioned in fields.
  ValidateTemplates(std::move(build.templatesSeen), errors);
  return errors.size() == before;
}

void SceneBuilder::ValidateTemplates(std::vector<std::string> paths, DataErrors& errors) {
  // A template that a component spawns later is checked now, in a scratch world, so that its mistakes
  // surface when the scene loads rather than in the middle of a race.
  while (!paths.empty()) {
    const std::string path = paths.back();
    paths.pop_back();
    // Marking the path before the build is what ends the loop: if A mentions B and B mentions A,
    // the second meeting with A is skipped.
    if (!validated_.insert(path).second) continue;
    // A recorded template is not built again, but the templates it leads to are still followed,
    // since they may lack a record of their own.
    if (const std::vector<std::string>* leadsTo = checkRecord_.Find(path)) {
      paths.insert(paths.end(), leadsTo->begin(), leadsTo->end());
      continue;
    }
    auto tmpl = assets_.Load<Template>(path, errors);
    if (!tmpl) continue;
    World scratch;
    RefResolver refs;
    DataErrors found;
    Build build{scratch, found, &refs, {}, {path}, {}, 0, path};
    SceneObject* root = BuildObject(tmpl->description, nullptr, build, path);
    refs.ResolveAll(found);
    if (root) RunBuiltChecks(build, BuiltFile{{root}, false});
    // Only a check without errors is recorded, so a faulty template gets no entry that would let
    // it skip a build. This has to precede the next loop, which moves the strings out of
    // templatesSeen.
    if (found.empty()) checkRecord_.Add(path, build.templatesSeen);
    for (std::string& p : build.templatesSeen) paths.push_back(std::move(p));
    // A template met while building the scene may already have reported the same mistake.
    for (const DataError& e : found.all()) {
      const auto& known = errors.all();
      const bool repeated = std::any_of(known.begin(), known.end(), [&](const DataError& k) {
        return k.file == e.file && k.object == e.object && k.field == e.field && k.message == e.message;
      });
      if (!repeated) errors.Add(e);
    }
  }
  checkRecord_.Save();
}

bool SceneBuilder::LoadScene(const std::string& path, DataErrors& errors) {
  // Taken before the build because the new objects are created in the same world; afterwards old
  // and new roots could not be told apart.
  const std::vector<SceneObject*> old = world_.roots();
  std::vector<SceneObject*> roots;
  if (!BuildScene(path, world_, errors, roots)) {
    // The old scene has not been touched yet, so after removing the new roots the game can carry
    // on with it.
    for (SceneObject* r : roots) world_.Destroy(*r);
    world_.FlushDestroyed();
    return false;
  }
  for (SceneObject* r : old) {
    if (!r->survivesSceneLoad()) world_.Destroy(*r);
  }
  // The old objects are gone before any creation code of the new scene runs, so that code meets
  // only the new objects and the roots that survive a scene load.
  world_.FlushDestroyed();
  for (SceneObject* r : roots) world_.RunCreation(*r);
  return true;
}

// Uses the same BuildScene as a real load but never runs creation; what was built goes away with
// the scratch world.
bool SceneBuilder::CheckScene(const std::string& path, DataErrors& errors) {
  World scratch;
  std::vector<SceneObject*> roots;
  return BuildScene(path, scratch, errors, roots);
}

// Null can mean an empty reference, a world without a SceneBuilder service or a failed build, and
// only the last prints its errors. Callers have to test the result.
SceneObject* Spawn(World& world, const TemplateRef& tmpl, Transform* parent) {
  if (!tmpl) return nullptr;
  SceneBuilder* builder = world.service<SceneBuilder>();
  if (!builder) return nullptr;
  DataErrors errors;
  SceneObject* o = builder->Spawn(*tmpl, parent, errors);
  if (!errors.empty()) std::fprintf(stderr, "%s", errors.ToString().c_str());
  return o;
}

}  // namespace tr
