#include "window/explore/spectrum_sound.h"
#include "window/explore/spectrum_window.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMediaDevices>
#include <QPushButton>

#include "devices/qt_text.h"
#include "diagrams/spectrum.h"
#include "language/texts.h"
#include "sound/tone.h"
#include "window/form/main_window.h"

namespace lumira {

namespace {

QAudioFormat tone_format()
{
    QAudioFormat format;
    format.setSampleRate(tone_rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class SpectrumSound final : public QWidget {
public:
    SpectrumSound(QWidget& window, MainWindow& form) : QWidget(&window), form_(form)
    {
        setObjectName("spectrum_sound");
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        listen_ = new QPushButton(this);
        listen_->setObjectName("listen");
        fundamental_ = new QCheckBox(this);
        fundamental_->setObjectName("fundamental_only");
        row->addWidget(listen_);
        row->addWidget(fundamental_);
        row->addStretch();
        resize(spectrum_width, sizeHint().height());
        move(0, spectrum_height);
        window.setFixedSize(spectrum_width, spectrum_height + height());
        connect(listen_, &QPushButton::clicked, this, [this] { play(); });
        connect(&form, &MainWindow::language_changed, this, [this] { show_texts(); });
        // A device plugged in or out changes what the button can do.
        connect(&devices_, &QMediaDevices::audioOutputsChanged, this, [this] { show_texts(); });
        show_texts();
    }

private:
    void show_texts()
    {
        const bool audible = !QMediaDevices::audioOutputs().isEmpty();
        listen_->setText(qs(texts::sound_listen));
        listen_->setEnabled(audible);
        listen_->setToolTip(qs(audible ? texts::sound_listen_tip : texts::sound_no_device));
        fundamental_->setText(qs(texts::sound_fundamental));
        fundamental_->setToolTip(qs(texts::sound_fundamental_tip));
    }

    void play()
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return show_texts();
        std::vector<std::int16_t> pcm;
        try {
            const ToneKind kind = fundamental_->isChecked() ? ToneKind::fundamental : ToneKind::current;
            pcm = pcm16(tone_samples(form_.state().model, form_.state().drive_item, kind));
        } catch (const Fault&) {
            return;  // the spectrum window is greyed then: nothing to hear
        }
        // A new press starts the tone again from its beginning.
        delete sink_;
        delete buffer_;
        buffer_ = new QBuffer(this);
        buffer_->setData(reinterpret_cast<const char*>(pcm.data()), static_cast<qsizetype>(pcm.size() * 2));
        buffer_->open(QIODevice::ReadOnly);
        sink_ = new QAudioSink(device, tone_format(), this);
        sink_->start(buffer_);
    }

    MainWindow& form_;
    QMediaDevices devices_;
    QPushButton* listen_ = nullptr;
    QCheckBox* fundamental_ = nullptr;
    QAudioSink* sink_ = nullptr;
    QBuffer* buffer_ = nullptr;
};

}  // namespace

void add_spectrum_sound(QWidget& spectrum_window, MainWindow& form) { new SpectrumSound(spectrum_window, form); }

void install_spectrum_sound() { SpectrumWindow::set_extras(add_spectrum_sound); }

}  // namespace lumira
