/*
 * Implements two parallel listener registries: BaseClass for plain objects and BaseComponent for
 * components. Each notifier keeps a list of its listeners, and each listener keeps back-links
 * (m_listeningTo) to its notifiers; register and unregister always update both sides together.
 * notifyChange and the destructors walk a copy of the list and re-check membership, so listeners
 * removed during a callback are skipped. A dying object first leaves its notifiers' lists, then
 * tells its remaining listeners. BaseSection fires its onChange callback when Active switches and,
 * while active, on changed().
 */
#include "base_classes.h"

#include <algorithm>

namespace {

// A linear search by pointer identity, so membership costs time proportional to the list length.
template <typename T>
bool contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Erase-remove drops every occurrence of the pointer, though registration never adds duplicates.
template <typename T>
void remove(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// ---- BaseClass ----

BaseClass::BaseClass() = default;

BaseClass::~BaseClass() {
  // Leave every notifier first, so none calls back into a half-destroyed listener.
  for (BaseClass* notifier : m_listeningTo) remove(notifier->m_notificationList, this);
  m_listeningTo.clear();
  // Listeners may unregister while they are told; work on a copy.
  const std::vector<BaseClass*> listeners = m_notificationList;
  for (BaseClass* Listener : listeners) {
    // A listener that was unregistered by an earlier notifierDestroyed in this loop is no longer
    // in the list and is skipped.
    if (contains(m_notificationList, Listener)) {
      // The back-link goes first, so the listener's own destructor will not later try to reach
      // this object.
      remove(Listener->m_listeningTo, this);
      Listener->notifierDestroyed(this);
    }
  }
  m_notificationList.clear();
}

void BaseClass::notifierDestroyed(BaseClass*) {}
void BaseClass::notifierChanged(BaseClass*) {}
void BaseClass::reset() {}

void BaseClass::registerForNotification(BaseClass* givenClass) {
  // A listener therefore appears at most once and gets one call per notifyChange.
  if (givenClass == nullptr || contains(m_notificationList, givenClass)) return;
  m_notificationList.push_back(givenClass);
  // This back-link is what lets the listener's destructor take itself out of this list.
  givenClass->m_listeningTo.push_back(this);
}

void BaseClass::unregisterForNotification(BaseClass* givenClass) {
  if (givenClass == nullptr || !contains(m_notificationList, givenClass)) return;
  remove(m_notificationList, givenClass);
  remove(givenClass->m_listeningTo, this);
}

void BaseClass::notifyChange() {
  // A copy, because a listener may unregister itself or others inside notifierChanged. Listeners
  // added during the pass are called only from the next pass.
  const std::vector<BaseClass*> listeners = m_notificationList;
  for (BaseClass* Listener : listeners)
    if (contains(m_notificationList, Listener)) Listener->notifierChanged(this);
}

// ---- Component ----

Component::~Component() {
  // By the time this runs for a BaseComponent, the list is already empty, since ~BaseComponent
  // cleared it.
  for (BaseComponent* notifier : m_listeningTo) remove(notifier->m_notificationList, this);
}

// ---- BaseComponent ----

BaseComponent::BaseComponent(Component* owner) : Component(owner) {}

BaseComponent::~BaseComponent() {
  // Leave the notifiers first, so none calls back into a half-destroyed listener.
  for (BaseComponent* notifier : m_listeningTo)
    remove(notifier->m_notificationList, static_cast<Component*>(this));
  m_listeningTo.clear();
  const std::vector<Component*> listeners = m_notificationList;
  for (Component* Listener : listeners) {
    if (!contains(m_notificationList, Listener)) continue;
    remove(Listener->m_listeningTo, this);
    // A plain Component only loses its back-link; only IQorComponent implementers hear about the
    // destruction.
    if (auto* intf = dynamic_cast<IQorComponent*>(Listener)) intf->notifierDestroyed(this);
  }
  m_notificationList.clear();
}

void BaseComponent::notifierDestroyed(Component*) {}
void BaseComponent::notifierChanged(Component*) {}
void BaseComponent::reset() {}

void BaseComponent::registerForNotification(Component* givenComponent) {
  if (givenComponent == nullptr || contains(m_notificationList, givenComponent)) return;
  m_notificationList.push_back(givenComponent);
  givenComponent->m_listeningTo.push_back(this);
}

void BaseComponent::unregisterForNotification(Component* givenComponent) {
  if (givenComponent == nullptr || !contains(m_notificationList, givenComponent)) return;
  remove(m_notificationList, givenComponent);
  remove(givenComponent->m_listeningTo, this);
}

void BaseComponent::notifyChange() {
  const std::vector<Component*> listeners = m_notificationList;
  for (Component* Listener : listeners) {
    if (!contains(m_notificationList, Listener)) continue;
    if (auto* intf = dynamic_cast<IQorComponent*>(Listener)) intf->notifierChanged(this);
  }
}

// ---- BaseSection ----

void BaseSection::setActive(bool value) {
  // Setting the same value does nothing, so onChange fires only on an effective switch, off as
  // well as on.
  if (value == m_active) return;
  m_active = value;
  if (onChange) onChange(this);
}

void BaseSection::changed() {
  // While inactive, changes stay silent; turning the section back on fires through setActive.
  if (m_active && onChange) onChange(this);
}
