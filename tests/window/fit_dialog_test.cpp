// The dialog "Kennlinie aus Messwerten …" driven through its widgets: an exact polynomial taken
// into the five fields through their checks, refusals that change nothing, and the measured
// points as crosses in the characteristic (off by default, only inside its square).
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdio>

#include "form_fixture.h"
#include "model/entry_check.h"
#include "model/number_format.h"
#include "language/texts.h"
#include "window/fit/fit_dialog.h"

namespace lumira::test {
namespace {

constexpr std::array<Field, 5> fit_test_fields = {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};

bool fit_test_same(Params a, Params b)
{
    for (Field f : {Field::u0, Field::u1, Field::c0, Field::c1, Field::c2, Field::c3, Field::c4})
        if (!identical(parameter_of(a, f), parameter_of(b, f))) return false;
    return true;
}

class FitDialogTest : public FormTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Opens the dialog through the window's command, as the menu does.
    FitDialog* open_dialog()
    {
        const Command* command = form->commands().find(qs(texts::menu_fit));
        EXPECT_NE(command, nullptr);
        if (!command) return nullptr;
        command->run();
        return child<FitDialog>("fit_dialog");
    }
    template <class W>
    W* in(QDialog* dialog, const char* name)
    {
        W* w = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString write_file(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The points of i(u) of `p` at u = −3 … 7 in steps of 0.5, as a German spreadsheet writes them.
    static QByteArray polynomial_csv(const Params& p)
    {
        QByteArray csv = "U [V];I [mA]\r\n";
        for (int k = -6; k <= 14; ++k) {
            const Real u = Real(k) / 2.0L;
            QByteArray line = QByteArray::fromStdString(format_round_trip(u) + ";" +
                                                        format_round_trip(i_of_u(p, u) * 1000.0L) + "\r\n");
            csv += line.replace('.', ',');
        }
        return csv;
    }

    QTemporaryDir folder;
};

// A file of an exact polynomial: the fit finds its coefficients, Übernehmen puts each one's
// entry text through its field's check, the model holds exactly those values and the picture
// is the one of that model.
TEST_F(FitDialogTest, AnExactPolynomialGoesIntoTheFields)
{
    Params truth;
    truth.c0 = 0.002L, truth.c1 = -0.0015L, truth.c2 = 4e-4L, truth.c3 = -2.5e-5L, truth.c4 = 6.25e-6L;
    make();
    FitDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    auto* apply = in<QPushButton>(d, "fit_apply");
    EXPECT_FALSE(apply->isEnabled());  // nothing read yet
    ASSERT_TRUE(d->load_file(write_file("exact.csv", polynomial_csv(truth))));
    EXPECT_EQ(d->points().size(), 21u);
    EXPECT_TRUE(in<QLabel>(d, "fit_message")->text().contains(QStringLiteral("exact.csv")));
    ASSERT_TRUE(d->fit().has_value());
    const PolynomialFit fit = *d->fit();
    EXPECT_EQ(fit.degree, 4);
    EXPECT_GT(fit.r_squared.value(), 1 - 1e-15L);
    for (std::size_t j = 0; j < 5; ++j)
        EXPECT_NEAR(double(fit.c[j].value()), double(parameter_of(truth, fit_test_fields[j]).value()), 1e-15) << j;
    // The result shows the shortest texts that read back, as the files have them: the points'
    // u are halves, so "bei u = 3.5 V", not 21 digits.
    const QString shown = in<QLabel>(d, "fit_result")->text();
    EXPECT_TRUE(shown.contains(qs("C3 = " + format_shortest(fit.c[3])))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(qs(texts::fit_out_r_squared) + qs(format_shortest(fit.r_squared)))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral(" A bei u = -?[0-9](\\.5)? V(\n|$)")))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("e+00"))) << shown.toStdString();

    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
    ProgramState expected;
    Params taken = form->state().model;
    for (std::size_t j = 0; j < 5; ++j) {
        const Field f = fit_test_fields[j];
        EXPECT_TRUE(identical(parameter_of(taken, f), fit.c[j])) << j;
        // The field as after typing its text: rewritten by the redraw from the value.
        EXPECT_EQ(field(f).text(), qs(" " + format_e5(fit.c[j]))) << j;
        parameter_of(expected.model, f) = fit.c[j];
    }
    EXPECT_TRUE(form->program().picture_complete());
    EXPECT_EQ(form->picture(), picture_of(expected));
    EXPECT_TRUE(d->isVisible());  // Übernehmen keeps the dialog for another degree
}

// Refused texts name the line and the reason and change nothing: neither the points and the
// fit the dialog has, nor the window. A file as a whole, the clipboard, and a degree too high
// for the points (Übernehmen off, with the reason shown).
TEST_F(FitDialogTest, RefusalsShowWhyAndChangeNothing)
{
    make();
    const QImage before = form->picture();
    const Params model = form->state().model;
    FitDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    auto* message = in<QLabel>(d, "fit_message");
    auto* apply = in<QPushButton>(d, "fit_apply");

    EXPECT_FALSE(d->load_file(write_file("bad.csv", "u;i\n1;2\n3;x\n")));
    EXPECT_TRUE(message->text().contains(QStringLiteral("bad.csv"))) << message->text().toStdString();
    EXPECT_TRUE(message->text().contains(QStringLiteral("Zeile 3: „x“ ist keine Zahl"))) << message->text().toStdString();
    EXPECT_TRUE(d->points().empty());
    EXPECT_FALSE(apply->isEnabled());

    // Three points: enough for degree 2, not for the default 4.
    QGuiApplication::clipboard()->setText(QStringLiteral("0\t1\n1\t2\n2\t5\n"));
    QTest::mouseClick(in<QPushButton>(d, "fit_paste"), Qt::LeftButton);
    EXPECT_EQ(d->points().size(), 3u);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(in<QLabel>(d, "fit_result")->text().startsWith(qs(texts::fit_not_fitted).left(15)));
    in<QSpinBox>(d, "fit_degree")->setValue(2);
    ASSERT_TRUE(apply->isEnabled());
    EXPECT_NEAR(double(d->fit()->c[2].value()), 1.0, 1e-15);

    // A bad paste after good points keeps them and their fit.
    QGuiApplication::clipboard()->setText(QStringLiteral("0\t1.5\n1\t2,5\n"));
    EXPECT_FALSE(d->paste());
    EXPECT_TRUE(message->text().contains(QStringLiteral("Zeile 2"))) << message->text().toStdString();
    EXPECT_EQ(d->points().size(), 3u);
    EXPECT_TRUE(apply->isEnabled());

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(fit_test_same(form->state().model, model));
    EXPECT_EQ(form->picture(), before);
}

// The crosses: off by default (the usual picture), on they change pixels only inside the
// characteristic's square (points outside it are left out), and the picture is
// the one drawn from the state, as every export draws it; off again gives the first picture.
TEST_F(FitDialogTest, MarkersAreOffByDefaultAndStayInTheSquare)
{
    make();
    const QImage plain = form->picture();
    EXPECT_EQ(plain, picture_of(ProgramState{}));
    EXPECT_FALSE(form->state().markers.shown);

    FitDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    auto* markers = in<QCheckBox>(d, "fit_markers");
    EXPECT_FALSE(markers->isChecked());
    std::string csv = "u,i\n";
    for (int k = -3; k <= 7; ++k) csv += std::to_string(k) + "," + format_round_trip(i_of_u(Params{}, Real(k))) + "\n";
    // Beyond the drive range on both sides: outside the square.
    for (const int u : {-10, 20}) csv += std::to_string(u) + "," + format_round_trip(i_of_u(Params{}, Real(u))) + "\n";
    ASSERT_TRUE(d->load_text(csv, QStringLiteral("Test")));
    EXPECT_EQ(form->picture(), plain);  // read, not yet shown

    markers->setChecked(true);
    EXPECT_TRUE(boxes.shown.empty());
    const QImage marked = form->picture();
    ASSERT_NE(marked, plain);
    const Layout l;
    const QRect square(l.centre_x - 160, l.centre_y - 160, 321, 321);
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(square.contains(x, y)) << x << "," << y;
            }
    EXPECT_GE(changed, 11 * 7);  // eleven crosses inside, a few pixels each at least
    EXPECT_EQ(marked, picture_of(form->state()));

    // A series the fit refuses (two points for degree 4) changes nothing the window shows.
    ASSERT_TRUE(d->load_text("u,i\n0,1\n1,2\n", QStringLiteral("Zwei")));
    EXPECT_FALSE(in<QPushButton>(d, "fit_apply")->isEnabled());
    EXPECT_EQ(form->state().markers.points.size(), 13u);
    EXPECT_EQ(form->picture(), marked);
    ASSERT_TRUE(d->load_text(csv, QStringLiteral("Test")));

    markers->setChecked(false);
    EXPECT_EQ(form->picture(), plain);
    // Reopened, the dialog goes on with the points kept in the state.
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d = open_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->points().size(), 13u);
    EXPECT_TRUE(in<QPushButton>(d, "fit_apply")->isEnabled());
}

// Long fields and long names: the refusal quotes a few characters, the dialog stays within the
// screen's width and both buttons within the dialog, as on a small screen.
TEST_F(FitDialogTest, LongFieldsKeepTheButtonsOnTheScreen)
{
    make();
    FitDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    auto* message = in<QLabel>(d, "fit_message");
    const QRect screen = d->screen()->availableGeometry();
    const auto within_screen = [&](const char* what) {
        SCOPED_TRACE(what);
        d->adjustSize();
        QCoreApplication::processEvents();
        EXPECT_LE(d->frameGeometry().width(), screen.width());
        EXPECT_LE(message->text().size(), 200) << message->text().left(300).toStdString();
        for (const char* name : {"fit_apply", "fit_close"}) {
            const auto* button = in<QPushButton>(d, name);
            const QRect at(button->mapTo(d, QPoint(0, 0)), button->size());
            EXPECT_TRUE(d->rect().contains(at)) << name;
            EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) << name;
        }
    };
    const std::string digits300 = "u;i\n0;1\n1;" + std::string(300, '3') + "\n";
    EXPECT_FALSE(d->load_text(digits300, QStringLiteral("Zwischenablage")));
    EXPECT_TRUE(message->text().contains(QStringLiteral("Zeile 3: „") + QString(30, QLatin1Char('3')) +
                                         QStringLiteral("…“ ist länger als 100 Zeichen")))
        << message->text().toStdString();
    within_screen("300 digits");
    EXPECT_FALSE(d->load_text("u;i\n0;1\n1;" + std::string(5'000'000, '3') + "\n", QStringLiteral("Zwischenablage")));
    within_screen("five million digits");
    const QString long_name = QString(200, QLatin1Char('m')) + QStringLiteral(".csv");
    EXPECT_FALSE(d->load_file(write_file(long_name.toUtf8().constData(), "u;i\n1;x\n")));
    within_screen("a long file name");

    // A good series with a poor fit: the verdict as a wrapped sentence, the buttons in reach.
    std::string diode = "u/V,i/A\n";
    for (int k = 0; k <= 24; ++k) diode += format_shortest(Real(0.7L * k / 24)) + "," + format_round_trip(Real(1e-12L * std::expm1(0.7L * k / 24 / 0.025L))) + "\n";
    ASSERT_TRUE(d->load_text(diode, QStringLiteral("Diode")));
    EXPECT_TRUE(in<QLabel>(d, "fit_result")->wordWrap());
    within_screen("the verdict");
}

// A diode's points (0 … 0.7 V) under the default drive (−3 … 7 V): the dialog says the fit is
// poor, and Übernehmen sets Uo and U1 to the measured range as typed decimals, through the
// fields, so that the window draws the characteristic only where it was measured. Unticked,
// the drive stays as it was.
TEST_F(FitDialogTest, ApplySetsTheDriveToTheMeasuredRange)
{
    make();
    FitDialog* d = open_dialog();
    ASSERT_NE(d, nullptr);
    std::string diode = "u/V;i/mA\n";
    for (int k = 0; k <= 24; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%.4f;%.6e\n", 0.7 * k / 24, 1e-9 * std::expm1(0.7 * k / 24 / 0.025));
        diode += line;
    }
    for (char& c : diode) c = c == '.' ? ',' : c;
    ASSERT_TRUE(d->load_text(diode, QStringLiteral("Diode")));
    ASSERT_TRUE(d->fit().has_value());
    EXPECT_TRUE(d->fit()->poor);
    const QString result = in<QLabel>(d, "fit_result")->text();
    EXPECT_TRUE(result.contains(QStringLiteral("Anpassung schlecht: R² = 0.8"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("kann einer exponentiellen Kennlinie"))) << result.toStdString();

    auto* fit_drive = in<QCheckBox>(d, "fit_drive");
    EXPECT_TRUE(fit_drive->isChecked());
    QTest::mouseClick(in<QPushButton>(d, "fit_apply"), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(form->program().picture_complete());
    Params taken = form->state().model;
    EXPECT_TRUE(identical(taken.u0, std::get<Accepted>(check_entry(Field::u0, "0.35")).value));
    EXPECT_TRUE(identical(taken.u1, std::get<Accepted>(check_entry(Field::u1, "0.35")).value));
    EXPECT_EQ(field(Field::u0).text(), QStringLiteral(" 3.5000E-001"));
    EXPECT_EQ(field(Field::u1).text(), QStringLiteral(" 3.5000E-001"));
    for (std::size_t j = 0; j < 5; ++j) EXPECT_TRUE(identical(parameter_of(taken, fit_test_fields[j]), d->fit()->c[j])) << j;

    // Unticked: the coefficients of another degree, the drive as the user left it.
    ASSERT_TRUE(form->program().check_input(Field::u1, "0.2") == EntryOutcome::accepted);
    fit_drive->setChecked(false);
    in<QSpinBox>(d, "fit_degree")->setValue(3);
    QTest::mouseClick(in<QPushButton>(d, "fit_apply"), Qt::LeftButton);
    EXPECT_TRUE(identical(form->state().model.u1, std::get<Accepted>(check_entry(Field::u1, "0.2")).value));
    EXPECT_TRUE(identical(form->state().model.c3, d->fit()->c[3]));
    EXPECT_TRUE(identical(form->state().model.c4, Real(0)));
}

}  // namespace
}  // namespace lumira::test
