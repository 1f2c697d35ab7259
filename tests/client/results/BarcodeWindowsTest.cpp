/*
 * Exercises the barcode input window and the scanner settings window. It uses a FakeScannerSource,
 * an error sink that records instead of showing, and a callback that accepts only texts starting
 * with 'L'. The windows reach the sink and each other through WindowRegistry, so the fixture
 * registers them in SetUp and clears the registry in TearDown. Accepted texts land in accepted_
 * and refused ones in the sink. The settings fixture adds an ini file holding one registered
 * scanner and a source with three present devices.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "FakeScannerSource.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/ScannerService.h"
#include "client/results/TBarcodeInputForm.h"
#include "client/results/TBarcodeSettingsForm.h"
#include "client/shell/IExceptionSink.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/IniHandler.h"

namespace plj::client {
namespace {

// The error dialog as a recorder of what would be shown.
class RecordingErrors : public TPLJForm, public IExceptionSink {
public:
    struct Error {
        QString message;
        QString caption;
        bool operator==(const Error&) const = default;
    };
    QList<Error> errors;

    void reloadData() override {}
    // Exceptions and warnings both go into errors as a message and caption pair; the other
    // arguments are ignored.
    void AddException(int, const QStringList&, const QString& message, const QString& caption,
                      QWidget*) override {
        errors.append({message, caption});
    }
    void AddWarning(int, const QStringList&, const QString& message, const QString& caption,
                    QWidget*) override {
        errors.append({message, caption});
    }
    void handleMixedAgeClassWarnings(const ws::MixedAgeClassesWarningType&, QWidget*) override {}
    void ReloadExceptionMessages() override {}
};

class BarcodeWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        settings_ = dir_.filePath("PLJsettings.ini");
        // Registered by role, so that a refused scan reaches errors_ and the shortcut and the
        // manual button find input_.
        WindowRegistry::instance().add(roles::ExceptionForm, &errors_);
        WindowRegistry::instance().add(roles::BarcodeInputForm, &input_);
        // Returning false leaves the text unhandled; that is how "Q9" below ends up as an error.
        callbacks_.AddBarcodeCallback([this](const QString& text) {
            if (!text.startsWith('L'))
                return false;
            accepted_.append(text);
            return true;
        });
    }
    // Cleared here because the registry outlives each test, while the registered members are
    // destroyed right after.
    void TearDown() override { WindowRegistry::instance().clear(); }

    QTemporaryDir dir_;
    QString settings_;
    RecordingErrors errors_;
    BarcodeCallbacks callbacks_;
    // Declared after callbacks_, so the list it takes already exists when it is built.
    TBarcodeInputForm input_{callbacks_, nullptr};
    QStringList accepted_;
};

TEST_F(BarcodeWindows, TypedBarcodeIsHandedOnAndTheWindowCloses) {
    input_.show();
    ASSERT_TRUE(input_.isVisible());
    QTest::keyClicks(input_.edit(), "L1X000");
    QTest::keyClick(input_.edit(), Qt::Key_Return);
    // Return hands the text to the callbacks and hides the window.
    EXPECT_EQ(accepted_, QStringList{"L1X000"});
    EXPECT_FALSE(input_.isVisible());
    EXPECT_TRUE(errors_.errors.isEmpty());

    // Shown again, the last text is selected, so the next one replaces it.
    input_.show();
    EXPECT_EQ(input_.edit()->selectedText(), "L1X000");
    QTest::keyClicks(input_.edit(), "Q9");
    // Keypad Enter submits too. The callback refuses "Q9", so the sink gets the unknown-barcode
    // message and nothing is accepted.
    QTest::keyClick(input_.edit(), Qt::Key_Enter);
    EXPECT_EQ(accepted_, QStringList{"L1X000"});
    EXPECT_EQ(errors_.errors,
              (QList<RecordingErrors::Error>{{"Ungültiger Barcode", "Barcode-Leser-Eingabe"}}));
}

TEST_F(BarcodeWindows, EscClosesWithoutHandingOn) {
    input_.show();
    QTest::keyClicks(input_.edit(), "L1X000");
    // Escape hides the window, handing nothing on and reporting nothing.
    QTest::keyClick(input_.edit(), Qt::Key_Escape);
    EXPECT_FALSE(input_.isVisible());
    EXPECT_TRUE(accepted_.isEmpty());
    EXPECT_TRUE(errors_.errors.isEmpty());
}

TEST_F(BarcodeWindows, CtrlBOpensTheInputFromAnyWindow) {
    TPLJForm* main = new RecordingErrors;  // stands in for the main window
    // owner deletes the window at the end; main stays for the calls.
    std::unique_ptr<TPLJForm> owner(main);
    TBarcodeInputForm::installShortcut(main);
    RecordingErrors other;  // some other window of the client, the active one
    main->show();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The shortcut was installed on main, yet it fires while other is active and shows the
    // registered input_.
    QTest::keyClick(&other, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(input_.isVisible());
    input_.close();
}

class BarcodeSettings : public BarcodeWindows {
protected:
    void SetUp() override {
        BarcodeWindows::SetUp();
        // Device0 registers kScanner before the form reads the settings file.
        WriteIniStr(settings_, "InputDevices", "Device0", kScanner);
        auto source = std::make_unique<FakeScannerSource>();
        source->present = {kKeyboard, kScanner, kNewScanner};
        // Keeps a pointer before ownership moves into the form, so the tests can drive the source.
        source_ = source.get();
        form_ = std::make_unique<TBarcodeSettingsForm>(std::move(source), settings_, callbacks_);
    }

    // One "status | device" row per linked device, in list order.
    QStringList linkedRows() const {
        QStringList rows;
        QTreeWidget* list = form_->linkedDevices();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            rows.append(list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1));
        }
        return rows;
    }

    const QString kScanner = QStringLiteral("pci-0000:00:14.0-usb-0:2:1.0-event-kbd");
    const QString kNewScanner = QStringLiteral("pci-0000:00:14.0-usb-0:1:1.0-event-kbd");
    const QString kKeyboard = QStringLiteral("platform-i8042-serio-0-event-kbd");
    FakeScannerSource* source_ = nullptr;
    std::unique_ptr<TBarcodeSettingsForm> form_;
};

TEST_F(BarcodeSettings, RegisteredScannersWorkWithoutTheWindowShown) {
    EXPECT_EQ(linkedRows(), QStringList{"Verbunden | " + kScanner});
    // The trailing newline completes the scan, which reaches the callbacks without the window ever
    // being shown.
    source_->type(kScanner, "L2X1X213\n");
    EXPECT_EQ(accepted_, QStringList{"L2X1X213"});
    source_->unplug(kScanner);
    EXPECT_EQ(linkedRows(), QStringList{"Nicht Verbunden | " + kScanner});
}

TEST_F(BarcodeSettings, DetectRegisterAndRemoveAScanner) {
    form_->show();
    // Register stays disabled until a detected device is selected.
    EXPECT_FALSE(form_->registerButton()->isEnabled());
    QTest::mouseClick(form_->detectButton(), Qt::LeftButton);
    EXPECT_EQ(form_->detectButton()->text(), "Erkennung beenden");
    QTreeWidget* tree = form_->detectedDevices();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0),
              "Scannen Sie einen beliebigen Code um den Scanner zu erkennen...");

    source_->type(kNewScanner, "B5X\n");
    // During detection input is captured per device and none of it reaches the focused input; the
    // keyboard's "x" is listed upper-cased.
    source_->type(kKeyboard, "x");
    EXPECT_TRUE(source_->focusedInput.isEmpty());
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Verfügbare Eingabegeräte");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), kNewScanner);
    EXPECT_EQ(root->child(0)->child(0)->text(0), "Erkannte Eingabe: B5X");
    EXPECT_EQ(root->child(1)->child(0)->text(0), "Erkannte Eingabe: X");

    // Escape typed on any device ends detection.
    source_->type(kKeyboard, "\x1b");
    EXPECT_EQ(form_->detectButton()->text(), "Barcodescanner erkennen");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);  // the findings stay for registering

    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    ASSERT_TRUE(form_->registerButton()->isEnabled());
    QTest::mouseClick(form_->registerButton(), Qt::LeftButton);
    // The new scanner takes the next slot, Device1, and is listed first.
    EXPECT_EQ(linkedRows(), (QStringList{"Verbunden | " + kNewScanner, "Verbunden | " + kScanner}));
    EXPECT_EQ(ReadIniStr(settings_, "InputDevices", "Device1", "-"), kNewScanner);
    source_->type(kNewScanner, "L1X000\n");
    EXPECT_EQ(accepted_, QStringList{"L1X000"});

    // The older scanner is removed; the newer one takes its slot.
    form_->linkedDevices()->setCurrentItem(form_->linkedDevices()->topLevelItem(1));
    form_->removeSelectedDevice();
    EXPECT_EQ(linkedRows(), QStringList{"Verbunden | " + kNewScanner});
    // Slots close up: Device0 now holds the new scanner and Device1 reads back the default "-".
    EXPECT_EQ(ReadIniStr(settings_, "InputDevices", "Device0", "-"), kNewScanner);
    EXPECT_EQ(ReadIniStr(settings_, "InputDevices", "Device1", "-"), "-");
    // A removed scanner's typing goes to the focused input again.
    source_->type(kScanner, "ab");
    EXPECT_EQ(source_->focusedInput, "ab");
}

TEST_F(BarcodeSettings, ClosingTheWindowEndsDetection) {
    form_->show();
    QTest::mouseClick(form_->detectButton(), Qt::LeftButton);
    ASSERT_TRUE(source_->captureAll);
    // Closing stops detection and releases capture, so keyboard typing reaches the focused input.
    form_->close();
    EXPECT_FALSE(form_->scanners().detection().isActive());
    EXPECT_FALSE(source_->captureAll);
    source_->type(kKeyboard, "ok");
    EXPECT_EQ(source_->focusedInput, "ok");
}

TEST_F(BarcodeSettings, ManualInputButtonOpensTheInputWindow) {
    form_->show();
    QTest::mouseClick(form_->manualButton(), Qt::LeftButton);
    EXPECT_TRUE(input_.isVisible());
    input_.close();
}

}  // namespace
}  // namespace plj::client
