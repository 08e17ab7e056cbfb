#include "base_classes.h"

#include <algorithm>

namespace {

template <typename T>
bool Contains(const std::vector<T*>& List, const T* Item) {
  return std::find(List.begin(), List.end(), Item) != List.end();
}

template <typename T>
void Remove(std::vector<T*>& List, const T* Item) {
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

}  // namespace

// ---- TQorBaseClass ----

TQorBaseClass::TQorBaseClass() = default;

TQorBaseClass::~TQorBaseClass() {
  // Leave every notifier first, so none calls back into a half-destroyed listener.
  for (TQorBaseClass* Notifier : FListeningTo) Remove(Notifier->FNotificationList, this);
  FListeningTo.clear();
  // Listeners may unregister while they are told; work on a copy.
  const std::vector<TQorBaseClass*> Listeners = FNotificationList;
  for (TQorBaseClass* Listener : Listeners) {
    if (Contains(FNotificationList, Listener)) {
      Remove(Listener->FListeningTo, this);
      Listener->NotifierDestroyed(this);
    }
  }
  FNotificationList.clear();
}

void TQorBaseClass::NotifierDestroyed(TQorBaseClass*) {}
void TQorBaseClass::NotifierChanged(TQorBaseClass*) {}
void TQorBaseClass::Reset() {}

void TQorBaseClass::RegisterForNotification(TQorBaseClass* GivenClass) {
  if (GivenClass == nullptr || Contains(FNotificationList, GivenClass)) return;
  FNotificationList.push_back(GivenClass);
  GivenClass->FListeningTo.push_back(this);
}

void TQorBaseClass::UnregisterForNotification(TQorBaseClass* GivenClass) {
  if (GivenClass == nullptr || !Contains(FNotificationList, GivenClass)) return;
  Remove(FNotificationList, GivenClass);
  Remove(GivenClass->FListeningTo, this);
}

void TQorBaseClass::NotifyChange() {
  const std::vector<TQorBaseClass*> Listeners = FNotificationList;
  for (TQorBaseClass* Listener : Listeners)
    if (Contains(FNotificationList, Listener)) Listener->NotifierChanged(this);
}

// ---- TComponent ----

TComponent::~TComponent() {
  for (TQorBaseComponent* Notifier : FListeningTo) Remove(Notifier->FNotificationList, this);
}

// ---- TQorBaseComponent ----

TQorBaseComponent::TQorBaseComponent(TComponent* Owner) : TComponent(Owner) {}

TQorBaseComponent::~TQorBaseComponent() {
  // Leave the notifiers first, so none calls back into a half-destroyed listener.
  for (TQorBaseComponent* Notifier : FListeningTo)
    Remove(Notifier->FNotificationList, static_cast<TComponent*>(this));
  FListeningTo.clear();
  const std::vector<TComponent*> Listeners = FNotificationList;
  for (TComponent* Listener : Listeners) {
    if (!Contains(FNotificationList, Listener)) continue;
    Remove(Listener->FListeningTo, this);
    if (auto* Intf = dynamic_cast<IQorComponent*>(Listener)) Intf->NotifierDestroyed(this);
  }
  FNotificationList.clear();
}

void TQorBaseComponent::NotifierDestroyed(TComponent*) {}
void TQorBaseComponent::NotifierChanged(TComponent*) {}
void TQorBaseComponent::Reset() {}

void TQorBaseComponent::RegisterForNotification(TComponent* GivenComponent) {
  if (GivenComponent == nullptr || Contains(FNotificationList, GivenComponent)) return;
  FNotificationList.push_back(GivenComponent);
  GivenComponent->FListeningTo.push_back(this);
}

void TQorBaseComponent::UnregisterForNotification(TComponent* GivenComponent) {
  if (GivenComponent == nullptr || !Contains(FNotificationList, GivenComponent)) return;
  Remove(FNotificationList, GivenComponent);
  Remove(GivenComponent->FListeningTo, this);
}

void TQorBaseComponent::NotifyChange() {
  const std::vector<TComponent*> Listeners = FNotificationList;
  for (TComponent* Listener : Listeners) {
    if (!Contains(FNotificationList, Listener)) continue;
    if (auto* Intf = dynamic_cast<IQorComponent*>(Listener)) Intf->NotifierChanged(this);
  }
}

// ---- TQorBaseSection ----

void TQorBaseSection::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  if (OnChange) OnChange(this);
}

void TQorBaseSection::Changed() {
  if (FActive && OnChange) OnChange(this);
}
