/*
 * Drives the scanner set-up through a fake key source and a clock the test sets, checking how
 * ScannerService groups the keys of registered devices into barcodes, keeps them out of the
 * focused input and hands them to BarcodeCallbacks. Keys typed on the fake go through the service;
 * keys it lets pass end in the fake's focusedInput. Further tests cover the callback chain's order
 * and rejection, detection mode that captures every keyboard until Esc, the ScannerRegistry's
 * numbered Device slots in the settings file, and DeferredBarcode's delayed handling.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FakeScannerSource.h"
#include "WaitFor.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/DeferredBarcode.h"
#include "client/results/ScannerService.h"
#include "core/IniHandler.h"

namespace plj::client {
namespace {

// Device identifiers: only kScanner is in the settings file from the start, kScanner2 is
// registered by the tests that need it, and kKeyboard is never registered.
const QString kScanner = QStringLiteral("pci-0000:00:14.0-usb-0:2:1.0-event-kbd");
const QString kScanner2 = QStringLiteral("pci-0000:00:14.0-usb-0:3:1.0-event-kbd");
const QString kKeyboard = QStringLiteral("platform-i8042-serio-0-event-kbd");

// The program's scanner set-up over a fake source: one scanner registered in the settings
// file, a keyboard that is not, a clock the test moves, and a callback that takes every text.
class Scanner : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        settings_ = dir_.filePath("PLJsettings.ini");
        // The service reads the registered devices when it is built, so this slot must be written
        // before the service is created below.
        WriteIniStr(settings_, "InputDevices", "Device0", kScanner);
        auto source = std::make_unique<FakeScannerSource>();
        source->present = {kKeyboard, kScanner, kScanner2};
        // Kept for driving the fake after ownership moves into the service, so it is valid only as
        // long as service_ lives.
        source_ = source.get();
        // Returning true accepts every text, so the fixture's own callback never causes a
        // rejection.
        callbacks_.AddBarcodeCallback([this](const QString& text) {
            received_.append(text);
            return true;
        });
        callbacks_.setRejectionHandler([this](const BarcodeRejection& r) { rejected_.append(r); });
        // The clock lambda returns now_, so tests set the gap between keys by moving now_ instead
        // of waiting.
        service_ = std::make_unique<ScannerService>(std::move(source), settings_, callbacks_,
                                                    [this] { return now_; });
        service_->setActivateHandler([this] { ++activations_; });
    }

    // Types the text key by key, `gapMs` apart.
    void typeSlowly(const QString& device, const QString& text, qint64 gapMs) {
        // The clock moves before each key, so even the first key comes gapMs after the previous
        // now_.
        for (const QChar c : text) {
            now_ += gapMs;
            source_->type(device, QString(c));
        }
    }

    QTemporaryDir dir_;
    QString settings_;
    qint64 now_ = 1'000'000;
    BarcodeCallbacks callbacks_;
    // Owned by service_ once SetUp has run.
    FakeScannerSource* source_ = nullptr;
    std::unique_ptr<ScannerService> service_;
    QStringList received_;
    QList<BarcodeRejection> rejected_;
    int activations_ = 0;
};

// Enter ends the barcode: the callback gets the text without the newline, nothing reaches the
// focused input, the activate handler runs once and the device's pending buffer is left empty.
TEST_F(Scanner, KeysOfARegisteredScannerFormOneBarcodeAndNeverReachTheFocusedInput) {
    typeSlowly(kScanner, "L2X1X213\n", 40);
    EXPECT_EQ(received_, QStringList{"L2X1X213"});
    EXPECT_EQ(source_->focusedInput, "");
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(service_->input().pendingText(kScanner), "");
}

// Gaps of exactly 1500 ms still join the keys, so the limit is inclusive.
TEST_F(Scanner, KeysUpTo1500MsApartStillBelongTogether) {
    typeSlowly(kScanner, "L1X", 10);
    typeSlowly(kScanner, "000\n", 1500);
    EXPECT_EQ(received_, QStringList{"L1X000"});
}

TEST_F(Scanner, APauseOfMoreThan1500MsStartsANewBarcode) {
    typeSlowly(kScanner, "AV8X\n", 10);
    typeSlowly(kScanner, "L1X", 10);
    // 1501 ms is just over the limit, so the unfinished "L1X" is dropped and only "B5X" forms the
    // next barcode; the dropped keys never reach the focused input either.
    now_ += 1501;
    source_->type(kScanner, "B5X\n");
    EXPECT_EQ(received_, (QStringList{"AV8X", "B5X"}));
    EXPECT_EQ(source_->focusedInput, "");
}

// Keys of an unregistered device pass through unchanged, newline included, and trigger no
// activation.
TEST_F(Scanner, AnUnregisteredKeyboardTypesAsUsual) {
    source_->type(kKeyboard, "Lauf 3\n");
    EXPECT_EQ(source_->focusedInput, "Lauf 3\n");
    EXPECT_TRUE(received_.isEmpty());
    EXPECT_EQ(activations_, 0);
}

// Each registered device has its own buffer, so interleaved keys from two scanners and a keyboard
// stay apart.
TEST_F(Scanner, TwoScannersTypingAtOnceDoNotMix) {
    ASSERT_TRUE(service_->registerDevice(kScanner2));
    const QString first = QStringLiteral("L2X1X213");
    const QString second = QStringLiteral("T7XV8X2X43");
    for (qsizetype i = 0; i < std::max(first.size(), second.size()); ++i) {
        now_ += 5;
        if (i < first.size())
            source_->type(kScanner, QString(first[i]));
        if (i < second.size())
            source_->type(kScanner2, QString(second[i]));
        // One "k" per step, and there are as many steps as the longer text has characters (10),
        // which is why focusedInput is ten k's.
        source_->type(kKeyboard, "k");
    }
    // The second scanner finishes first, so its barcode is delivered first.
    source_->type(kScanner2, "\n");
    source_->type(kScanner, "\n");
    EXPECT_EQ(received_, (QStringList{second, first}));
    EXPECT_EQ(source_->focusedInput, QString(second.size(), QLatin1Char('k')));
}

// An empty buffer ended by Enter is neither delivered nor rejected, and the newlines are still
// kept from the focused input.
TEST_F(Scanner, EnterAloneIsNoBarcode) {
    source_->type(kScanner, "\n\n");
    EXPECT_TRUE(received_.isEmpty());
    EXPECT_TRUE(rejected_.isEmpty());
    EXPECT_EQ(source_->focusedInput, "");
}

// The registration stays in the list while the device is absent; only the row's status text
// changes, and the device works again once plugged back.
TEST_F(Scanner, AnUnpluggedScannerKeepsItsRegistration) {
    source_->unplug(kScanner);
    EXPECT_EQ(service_->deviceRows(), (QList<ScannerRegistry::Row>{{"Nicht Verbunden", kScanner}}));
    source_->plug(kScanner);
    EXPECT_EQ(service_->deviceRows(), (QList<ScannerRegistry::Row>{{"Verbunden", kScanner}}));
    source_->type(kScanner, "AV8X\n");
    EXPECT_EQ(received_, QStringList{"AV8X"});
}

// A completed barcode is handed on outside the buffer lock: a message box shown for it runs
// an event loop in which the scanner goes on typing.
TEST_F(Scanner, BarcodeHandlersMayFeedKeysAgain) {
    BarcodeCallbacks picky;
    picky.AddBarcodeCallback([this](const QString& text) {
        received_.append(text);
        return text.startsWith('A');
    });
    // The rejection handler types a new barcode while "Q1" is still being handed on; those keys
    // must be buffered and delivered in that nested call.
    picky.setRejectionHandler([this](const BarcodeRejection& r) {
        rejected_.append(r);
        source_->type(kScanner, "AV8X\n");
    });
    auto source = std::make_unique<FakeScannerSource>();
    source->present = {kScanner};
    FakeScannerSource* fake = source.get();
    // Repointed because the rejection handler types through source_, and the keys must reach this
    // local service and not the fixture's.
    source_ = fake;
    // Uses the same settings file, so kScanner is registered for this service too.
    ScannerService service(std::move(source), settings_, picky, [this] { return now_; });

    fake->type(kScanner, "Q1\n");
    EXPECT_EQ(received_, (QStringList{"Q1", "AV8X"}));
    ASSERT_EQ(rejected_.size(), 1);
    EXPECT_EQ(rejected_[0], unknownBarcodeRejection());
}

// Callbacks are asked in the order they were added and asking stops at the first that returns
// true; only when none accepts is the rejection handler called, once per barcode.
TEST(BarcodeCallbacks, AskedInRegistrationOrderUntilOneAccepts) {
    BarcodeCallbacks callbacks;
    QStringList asked;
    const auto window = [&asked](const char* name, const QString& prefixes) {
        return [&asked, name, prefixes](const QString& text) {
            asked.append(QString::fromLatin1(name));
            // Never reached with empty text, since processBarcode("") returns false before asking
            // any callback.
            return prefixes.contains(text.front());
        };
    };
    callbacks.AddBarcodeCallback(window("finder", "AB"));
    callbacks.AddBarcodeCallback(window("tally", "T"));
    callbacks.AddBarcodeCallback(window("entry", "L"));
    QList<BarcodeRejection> rejected;
    callbacks.setRejectionHandler([&](const BarcodeRejection& r) { rejected.append(r); });

    EXPECT_TRUE(callbacks.processBarcode("T7XV8X2X43"));
    EXPECT_EQ(asked, (QStringList{"finder", "tally"}));
    asked.clear();
    EXPECT_TRUE(callbacks.processBarcode("B5X"));
    EXPECT_EQ(asked, QStringList{"finder"});
    asked.clear();
    EXPECT_FALSE(callbacks.processBarcode("Z9"));
    EXPECT_EQ(asked, (QStringList{"finder", "tally", "entry"}));
    EXPECT_EQ(rejected, QList<BarcodeRejection>{unknownBarcodeRejection()});
    asked.clear();
    // Empty text asks no callback and raises no rejection: the count stays at the one from "Z9".
    EXPECT_FALSE(callbacks.processBarcode(""));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(rejected.size(), 1);
}

// During detection every device's keys are captured: nothing reaches the focused input or the
// callbacks, each device's letters are recorded in upper case, and the scanner's newline ends no
// barcode and is not recorded.
TEST_F(Scanner, DetectionTakesEveryKeyboardUntilEsc) {
    QStringList log;
    QObject::connect(service_.get(), &ScannerService::detectionChanged,
                     [&] { log.append(service_->detection().isActive() ? "on" : "off"); });
    service_->startDetection();
    EXPECT_TRUE(source_->captureAll);
    source_->type(kKeyboard, "ab");
    source_->type(kScanner2, "B5X\n");
    source_->type(kKeyboard, "c");
    EXPECT_EQ(service_->detection().detected(),
              (QList<ScannerDetection::Detected>{{kKeyboard, "ABC"}, {kScanner2, "B5X"}}));
    EXPECT_EQ(source_->focusedInput, "");
    EXPECT_TRUE(received_.isEmpty());

    // Esc ends detection, turns captureAll off and emits detectionChanged, so later keyboard keys
    // reach the focused input again.
    source_->type(kKeyboard, "\x1b");
    EXPECT_FALSE(service_->detection().isActive());
    EXPECT_FALSE(source_->captureAll);
    EXPECT_EQ(log.front(), "on");
    EXPECT_EQ(log.back(), "off");
    source_->type(kKeyboard, "ok");
    EXPECT_EQ(source_->focusedInput, "ok");

    // The detected device is registered and works as a scanner at once.
    EXPECT_TRUE(service_->registerDevice(kScanner2));
    // Registering a device twice returns false; the first registration took Device1 because
    // Device0 already holds kScanner.
    EXPECT_FALSE(service_->registerDevice(kScanner2));
    EXPECT_EQ(ReadIniStr(settings_, "InputDevices", "Device1", "-"), kScanner2);
    source_->type(kScanner2, "B5X\n");
    EXPECT_EQ(received_, QStringList{"B5X"});
}

// Starting detection again empties the list of detected devices.
TEST_F(Scanner, RestartingDetectionForgetsEarlierDevices) {
    service_->startDetection();
    source_->type(kKeyboard, "a");
    service_->stopDetection();
    service_->startDetection();
    EXPECT_TRUE(service_->detection().detected().isEmpty());
    service_->stopDetection();
    EXPECT_FALSE(source_->captureAll);
}

// load reads Device0, Device1 and so on and stops at the first missing slot, so Device4 after the
// gap is not loaded.
TEST(ScannerRegistry, SlotsInTheSettingsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString settings = dir.filePath("PLJsettings.ini");
    WriteIniStr(settings, "InputDevices", "Device0", "c-event-kbd");
    WriteIniStr(settings, "InputDevices", "Device1", "a-event-kbd");
    WriteIniStr(settings, "InputDevices", "Device2", "b-event-kbd");
    WriteIniStr(settings, "InputDevices", "Device4", "after-a-gap-event-kbd");

    ScannerRegistry registry(settings);
    registry.load();
    EXPECT_EQ(registry.devices(), (QStringList{"c-event-kbd", "a-event-kbd", "b-event-kbd"}));

    FakeScannerSource source;
    source.present = {"a-event-kbd", "b-event-kbd"};
    source.scanners = registry.devices();
    // b is present but unreadable, so it is listed as not connected like the absent c; the rows
    // come in name order here, unlike the slot order of devices().
    source.unreadable = {"b-event-kbd"};
    EXPECT_EQ(registry.rows(source), (QList<ScannerRegistry::Row>{
                                         {"Verbunden", "a-event-kbd"},
                                         {"Nicht Verbunden", "b-event-kbd"},
                                         {"Nicht Verbunden", "c-event-kbd"},
                                     }));

    // The last device takes the slot of the removed one.
    EXPECT_TRUE(registry.remove("c-event-kbd"));
    EXPECT_EQ(ReadIniStr(settings, "InputDevices", "Device0", "-"), "b-event-kbd");
    EXPECT_EQ(ReadIniStr(settings, "InputDevices", "Device1", "-"), "a-event-kbd");
    EXPECT_EQ(ReadIniStr(settings, "InputDevices", "Device2", "-"), "-");
    EXPECT_FALSE(registry.remove("c-event-kbd"));
    // Removing the last one only deletes its key.
    EXPECT_TRUE(registry.remove("a-event-kbd"));
    EXPECT_EQ(ReadIniStr(settings, "InputDevices", "Device0", "-"), "b-event-kbd");
    EXPECT_EQ(ReadIniStr(settings, "InputDevices", "Device1", "-"), "-");

    // add takes the next free slot, Device1, and the new file reads back in slot order.
    EXPECT_TRUE(registry.add("d-event-kbd"));
    EXPECT_EQ(ReadIniStr(settings, "InputDevices", "Device1", "-"), "d-event-kbd");
    ScannerRegistry reread(settings);
    reread.load();
    EXPECT_EQ(reread.devices(), (QStringList{"b-event-kbd", "d-event-kbd"}));
}

// post does not call the handler at once; when the event loop runs, only the newest posted text is
// handled.
TEST(DeferredBarcode, ActsOnTheNewestTextAfterTheCallbackReturned) {
    QStringList handled;
    DeferredBarcode deferred([&](const QString& text) { handled.append(text); });
    deferred.post("L1X000");
    deferred.post("L2X1X213");
    EXPECT_TRUE(handled.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !handled.isEmpty(); }));
    // Runs the event loop once more to show that the earlier text does not arrive late.
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, QStringList{"L2X1X213"});
}

}  // namespace
}  // namespace plj::client
