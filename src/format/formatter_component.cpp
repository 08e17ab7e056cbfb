#include "formatter_component.h"

#include <QLocale>

#include "math/compare.h"

// ---- TQorFormatSettingsSection ----

void TQorFormatSettingsSection::SetFormatSettings(const TFormatSettings& Value) {
  Change([&] { FFormatSettings.SetFormatSettings(Value); });
}

void TQorFormatSettingsSection::SetUseRegional(bool Value) {
  Change([&] { FFormatSettings.SetUseRegional(Value); });
}

void TQorFormatSettingsSection::SetLocaleName(const QString& Value) {
  if (Value.isEmpty()) return;
  SetFormatSettings(TFormatSettings::FromLocale(QLocale(Value)));
}

void TQorFormatSettingsSection::Reset() {
  Change([&] { FFormatSettings.Reset(); });
}

// ---- TQorNullSection ----

TQorNullSection::TQorNullSection() : FNullFormatter(std::make_unique<TQorNullFormatter>()) {}

void TQorNullSection::SetNullStr(const QString& Value) {
  if (Value == FNullFormatter->GetNullStr()) return;
  FNullFormatter->SetNullStr(Value);
  Changed();
}

void TQorNullSection::SetBlankWhenNull(bool Value) {
  if (Value == FNullFormatter->GetBlankWhenNull()) return;
  FNullFormatter->SetBlankWhenNull(Value);
  Changed();
}

bool TQorNullSection::GetAllDefaults() const {
  return FNullFormatter->UsingDefaults() && TQorBaseSection::GetAllDefaults();
}

void TQorNullSection::Reset() {
  if (FNullFormatter->UsingDefaults()) return;
  FNullFormatter->Reset();
  Changed();
}

// ---- TQorIntegerSection and descendants ----

TQorIntegerSection::TQorIntegerSection() : TQorIntegerSection(std::make_unique<TQorIntegerFormatter>()) {}

TQorIntegerSection::TQorIntegerSection(std::unique_ptr<TQorIntegerFormatter> Formatter)
    : FIntegerFormatter(std::move(Formatter)), FRelay(*FIntegerFormatter, [this] { Changed(); }) {}

// The record object does not notify, so the section reports the change itself.
void TQorIntegerSection::SetCustomSettings(const TFormatSettings& Value) {
  if (SameFormatSettings(CustomSettings(), Value)) return;
  FIntegerFormatter->FormatSettingsObject().SetFormatSettings(Value);
  Changed();
}

bool TQorIntegerSection::GetAllDefaults() const {
  return FIntegerFormatter->UsingDefaults() && TQorBaseSection::GetAllDefaults();
}

void TQorIntegerSection::Reset() {
  if (FIntegerFormatter->UsingDefaults()) return;
  FIntegerFormatter->Reset();
  Changed();
}

namespace {

template <typename Derived>
std::unique_ptr<TQorIntegerFormatter> MakeFormatter(Derived*& Typed) {
  auto Formatter = std::make_unique<Derived>();
  Typed = Formatter.get();
  return Formatter;
}

}  // namespace

TQorFloatSection::TQorFloatSection() : TQorIntegerSection(MakeFormatter(FFloatFormatter)) {}

TQorCurrencySection::TQorCurrencySection() : TQorIntegerSection(MakeFormatter(FCurrencyFormatter)) {}

TQorPercentSection::TQorPercentSection() : TQorIntegerSection(MakeFormatter(FPercentFormatter)) {}

// ---- TQorFormatter ----

TQorFormatter::TQorFormatter(TComponent* Owner, std::unique_ptr<TQorDateSectionBase> DateSection)
    : TQorBaseComponent(Owner),
      FFormatSettings(std::make_unique<TQorFormatSettingsSection>()),
      FNullSettings(std::make_unique<TQorNullSection>()),
      FIntegerSettings(std::make_unique<TQorIntegerSection>()),
      FFloatSettings(std::make_unique<TQorFloatSection>()),
      FCurrencySettings(std::make_unique<TQorCurrencySection>()),
      FPercentSettings(std::make_unique<TQorPercentSection>()),
      FDateSettings(std::move(DateSection)) {
  ForEachNumericSection([this](TQorIntegerSection& Section) {
    Section.SetOnCustomFormatting(
        [this](TQorBaseDataFormatter*, TFormatSettings& Settings) { ProvideSettings(Settings); });
  });
  FFormatSettings->OnChange = [this](TQorBaseSection*) { FormatSettingsChanged(); };
  FNullSettings->OnChange = [this](TQorBaseSection*) { SectionChanged(OnNullSettingsChange); };
  FIntegerSettings->OnChange = [this](TQorBaseSection*) { SectionChanged(OnIntegerSettingsChange); };
  FFloatSettings->OnChange = [this](TQorBaseSection*) { SectionChanged(OnFloatSettingsChange); };
  FCurrencySettings->OnChange = [this](TQorBaseSection*) { SectionChanged(OnCurrencySettingsChange); };
  FPercentSettings->OnChange = [this](TQorBaseSection*) { SectionChanged(OnPercentSettingsChange); };
  if (FDateSettings) {
    FDateSettings->SetOnCustomFormatting(
        [this](TQorBaseDataFormatter*, TFormatSettings& Settings) { ProvideSettings(Settings); });
    FDateSettings->OnChange = [this](TQorBaseSection*) { SectionChanged(OnDateSettingsChange); };
  }
}

TQorFormatter::~TQorFormatter() {
  FFormatSettings->OnChange = nullptr;
  FNullSettings->OnChange = nullptr;
  ForEachNumericSection([](TQorIntegerSection& Section) {
    Section.OnChange = nullptr;
    Section.SetOnCustomFormatting(nullptr);
  });
  if (FDateSettings) {
    FDateSettings->OnChange = nullptr;
    FDateSettings->SetOnCustomFormatting(nullptr);
  }
  FDateSettings.reset();
  FPercentSettings.reset();
  FCurrencySettings.reset();
  FFloatSettings.reset();
  FIntegerSettings.reset();
  FNullSettings.reset();
  FFormatSettings.reset();
}

void TQorFormatter::ForEachNumericSection(const std::function<void(TQorIntegerSection&)>& Visit) {
  Visit(*FIntegerSettings);
  Visit(*FFloatSettings);
  Visit(*FCurrencySettings);
  Visit(*FPercentSettings);
}

void TQorFormatter::SectionChanged(const TNotifyEvent& SectionEvent) {
  if (Quiet()) return;
  NotifyChange();
  if (SectionEvent) SectionEvent(this);
  if (OnChange) OnChange(this);
}

void TQorFormatter::FormatSettingsChanged() {
  if (Quiet()) return;
  NotifyChange();
  const TFormatSettings Record = FFormatSettings->Settings();
  ForEachNumericSection([&Record](TQorIntegerSection& Section) { Section.SetCustomSettings(Record); });
  if (FDateSettings) FDateSettings->SetCustomSettings(Record);
  if (OnFormatSettingsChange) OnFormatSettingsChange(this);
  if (OnChange) OnChange(this);
}

void TQorFormatter::EndUpdate() {
  if (!FInUpdate) return;
  FInUpdate = false;
  NotifyChange();
}

void TQorFormatter::Loaded() {
  TQorBaseComponent::Loaded();
  NotifyChange();
}
