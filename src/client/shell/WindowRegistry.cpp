#include "client/shell/WindowRegistry.h"

#include "client/shell/TPLJForm.h"

#include <algorithm>

namespace plj::client {

namespace {

QList<WindowRegistry::FormFactory>& registeredFactories() {
    static QList<WindowRegistry::FormFactory> factories;
    return factories;
}

}  // namespace

bool WindowRegistry::registerFactory(FormFactory factory) {
    registeredFactories().append(std::move(factory));
    return true;
}

QList<WindowRegistry::FormFactory> WindowRegistry::factories(Stage stage) {
    QList<FormFactory> result;
    for (const FormFactory& factory : registeredFactories()) {
        if (factory.stage == stage) {
            result.append(factory);
        }
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const FormFactory& a, const FormFactory& b) { return a.order < b.order; });
    return result;
}

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

WindowRegistry::~WindowRegistry() {
    clear();
}

QList<TPLJForm*> WindowRegistry::createStage(Stage stage) {
    QList<TPLJForm*> made;
    for (const FormFactory& factory : factories(stage)) {
        if (form(factory.role) != nullptr) {
            continue;
        }
        std::unique_ptr<TPLJForm> created = factory.create();
        if (!created) {
            continue;
        }
        created->setObjectName(factory.role);
        created->replaceLanguageLables();
        TPLJForm* raw = created.get();
        owned_.push_back(std::move(created));
        entries_.append({factory.role, raw, factory.placement, factory.cascadeFrom});
        made.append(raw);
    }
    return made;
}

void WindowRegistry::adopt(const QString& role, std::unique_ptr<TPLJForm> form) {
    TPLJForm* raw = form.get();
    owned_.push_back(std::move(form));
    add(role, raw);
}

void WindowRegistry::add(const QString& role, TPLJForm* form) {
    if (form->objectName().isEmpty()) {
        form->setObjectName(role);
    }
    entries_.append({role, form, true, QString()});
}

void WindowRegistry::clear() {
    entries_.clear();
    while (!owned_.empty()) {
        owned_.pop_back();
    }
}

QObject* WindowRegistry::formObject(const QString& role) const {
    return form(role);
}

TPLJForm* WindowRegistry::form(const QString& role) const {
    for (const Entry& entry : entries_) {
        if (entry.role == role && entry.form) {
            return entry.form;
        }
    }
    return nullptr;
}

QList<TPLJForm*> WindowRegistry::forms() const {
    QList<TPLJForm*> result;
    for (const Entry& entry : entries_) {
        if (entry.form) {
            result.append(entry.form);
        }
    }
    return result;
}

QList<TPLJForm*> WindowRegistry::placedForms() const {
    QList<TPLJForm*> result;
    for (const Entry& entry : entries_) {
        if (entry.form && entry.placement) {
            result.append(entry.form);
        }
    }
    return result;
}

QString WindowRegistry::cascadeAnchor(const QString& role) const {
    for (const Entry& entry : entries_) {
        if (entry.role == role) {
            return entry.cascadeFrom;
        }
    }
    return QString();
}

bool WindowRegistry::show(const QString& role) {
    TPLJForm* target = form(role);
    if (target == nullptr) {
        return false;
    }
    target->show();
    return true;
}

bool WindowRegistry::isShown(const QString& role) const {
    const TPLJForm* target = form(role);
    return target != nullptr && target->isVisible();
}

bool WindowRegistry::reloadIfVisible(const QString& role, bool checkDirty) {
    TPLJForm* target = form(role);
    if (target == nullptr || !target->isVisible()) {
        return false;
    }
    return target->reloadFormData(checkDirty);
}

void WindowRegistry::unload(const QString& role) {
    if (TPLJForm* target = form(role)) {
        target->unload();
    }
}

void WindowRegistry::unloadAll() {
    for (TPLJForm* target : forms()) {
        target->unload();
    }
}

}  // namespace plj::client
