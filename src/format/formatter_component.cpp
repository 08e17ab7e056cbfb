#include "formatter_component.h"

#include <QLocale>

#include "math/compare.h"

// ---- TQorFormatSettingsSection ----

template <typename Step>
void TQorFormatSettingsSection::Change(Step&& Run) {
  const TFormatSettings Before = FFormatSettings.Settings();
  const bool WasRegional = FFormatSettings.UseRegional();
  Run();
  if (WasRegional != FFormatSettings.UseRegional() || !SameFormatSettings(Before, FFormatSettings.Settings()))
    Changed();
}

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

#define QOR_SECTION_SETTER(Name, Type)               \
  void TQorFormatSettingsSection::Name(Type Value) { \
    Change([&] { FFormatSettings.Name(Value); });    \
  }

QOR_SECTION_SETTER(SetCurrencyString, const QString&)
QOR_SECTION_SETTER(SetCurrencyDecimals, uint8_t)
QOR_SECTION_SETTER(SetTimeAMString, const QString&)
QOR_SECTION_SETTER(SetTimePMString, const QString&)
QOR_SECTION_SETTER(SetShortDateFormat, const QString&)
QOR_SECTION_SETTER(SetLongDateFormat, const QString&)
QOR_SECTION_SETTER(SetShortTimeFormat, const QString&)
QOR_SECTION_SETTER(SetLongTimeFormat, const QString&)
QOR_SECTION_SETTER(SetThousandSeparator, QChar)
QOR_SECTION_SETTER(SetDecimalSeparator, QChar)
QOR_SECTION_SETTER(SetDateSeparator, QChar)
QOR_SECTION_SETTER(SetTimeSeparator, QChar)
QOR_SECTION_SETTER(SetListSeparator, QChar)
QOR_SECTION_SETTER(SetTwoDigitYearCenturyWindow, uint16_t)
QOR_SECTION_SETTER(SetCurrencyFormat, uint8_t)
QOR_SECTION_SETTER(SetNegCurrencyFormat, uint8_t)

#undef QOR_SECTION_SETTER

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
    : FIntegerFormatter(std::move(Formatter)) {}

void TQorIntegerSection::SetBlankWhenZero(bool Value) {
  SetOption<TQorBaseDataFormatter, bool>(*FIntegerFormatter, &TQorBaseDataFormatter::GetBlankWhenZero,
                                         &TQorBaseDataFormatter::SetBlankWhenZero, Value);
}

void TQorIntegerSection::SetShowPlusSign(bool Value) {
  SetOption<TQorIntegerFormatter, bool>(*FIntegerFormatter, &TQorIntegerFormatter::GetShowPlusSign,
                                        &TQorIntegerFormatter::SetShowPlusSign, Value);
}

void TQorIntegerSection::SetShowThousands(bool Value) {
  SetOption<TQorIntegerFormatter, bool>(*FIntegerFormatter, &TQorIntegerFormatter::GetShowThousands,
                                        &TQorIntegerFormatter::SetShowThousands, Value);
}

void TQorIntegerSection::SetLakhFormatting(bool Value) {
  SetOption<TQorIntegerFormatter, bool>(*FIntegerFormatter, &TQorIntegerFormatter::GetLakhFormatting,
                                        &TQorIntegerFormatter::SetLakhFormatting, Value);
}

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

void TQorFloatSection::SetDecimalPlaces(uint8_t Value) {
  SetOption<TQorFloatFormatter, uint8_t>(*FFloatFormatter, &TQorFloatFormatter::GetDecimalPlaces,
                                         &TQorFloatFormatter::SetDecimalPlaces, Value);
}

void TQorFloatSection::SetTrimTrailingZeroes(bool Value) {
  SetOption<TQorFloatFormatter, bool>(*FFloatFormatter, &TQorFloatFormatter::GetTrimTrailingZeroes,
                                      &TQorFloatFormatter::SetTrimTrailingZeroes, Value);
}

void TQorFloatSection::SetLeadingZeroes(bool Value) {
  SetOption<TQorFloatFormatter, bool>(*FFloatFormatter, &TQorFloatFormatter::GetLeadingZeroes,
                                      &TQorFloatFormatter::SetLeadingZeroes, Value);
}

void TQorFloatSection::SetSciRange(bool Value) {
  SetOption<TQorFloatFormatter, bool>(*FFloatFormatter, &TQorFloatFormatter::GetSciRange,
                                      &TQorFloatFormatter::SetSciRange, Value);
}

void TQorFloatSection::SetSciMin(double Value) {
  SetOption<TQorFloatFormatter, double>(*FFloatFormatter, &TQorFloatFormatter::GetSciMin,
                                        &TQorFloatFormatter::SetSciMin, Value);
}

void TQorFloatSection::SetSciMax(double Value) {
  SetOption<TQorFloatFormatter, double>(*FFloatFormatter, &TQorFloatFormatter::GetSciMax,
                                        &TQorFloatFormatter::SetSciMax, Value);
}

void TQorFloatSection::SetBracketsForNegative(bool Value) {
  SetOption<TQorFloatFormatter, bool>(*FFloatFormatter, &TQorFloatFormatter::GetBracketsForNegative,
                                      &TQorFloatFormatter::SetBracketsForNegative, Value);
}

TQorCurrencySection::TQorCurrencySection() : TQorIntegerSection(MakeFormatter(FCurrencyFormatter)) {}

void TQorCurrencySection::SetShowCurrencySymbol(bool Value) {
  SetOption<TQorCurrencyFormatter, bool>(*FCurrencyFormatter, &TQorCurrencyFormatter::GetShowCurrencySymbol,
                                         &TQorCurrencyFormatter::SetShowCurrencySymbol, Value);
}

TQorPercentSection::TQorPercentSection() : TQorIntegerSection(MakeFormatter(FPercentFormatter)) {}

void TQorPercentSection::SetShowPercentSymbol(bool Value) {
  SetOption<TQorPercentFormatter, bool>(*FPercentFormatter, &TQorPercentFormatter::GetShowPercentSymbol,
                                        &TQorPercentFormatter::SetShowPercentSymbol, Value);
}

void TQorPercentSection::SetDecimalPlaces(uint8_t Value) {
  SetOption<TQorPercentFormatter, uint8_t>(*FPercentFormatter, &TQorPercentFormatter::GetDecimalPlaces,
                                           &TQorPercentFormatter::SetDecimalPlaces, Value);
}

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

TQorCurrencyFormatter& TQorFormatter::GetCurrencyFormatter() {
  return static_cast<TQorCurrencyFormatter&>(FCurrencySettings->Formatter());
}

TQorPercentFormatter& TQorFormatter::GetPercentFormatter() {
  return static_cast<TQorPercentFormatter&>(FPercentSettings->Formatter());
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
