#pragma once
// The masked edit box of the system's forms. Its text is the mask's display:
// an untouched date box reads "__/__/____", a time box "__:__". Masks use the
// system's notation: # and 9 a digit, A and a a letter or digit, ? a letter,
// & and C any character, > and < change the case of what follows, \ makes the
// next character literal; anything else is shown as it stands.
#include <QLineEdit>
#include <QVector>
#include <functional>

namespace ui {

namespace mascara {
inline constexpr const char* Data = "##/##/####";
inline constexpr const char* Hora = "##:##";
inline constexpr const char* HoraSegundos = "##:##:##";
inline constexpr const char* MesAno = "##/####";
inline constexpr const char* Cep = "#####-###";
inline constexpr const char* Cpf = "###.###.###-##";
inline constexpr const char* Cnpj = "##.###.###/####-##";
inline constexpr const char* Ncm = "####.##.##";
inline constexpr const char* ChaveAcesso = "9999.9999.9999.9999.9999.9999.9999.9999.9999.9999.9999";
} // namespace mascara

class CaixaMascara : public QLineEdit {
    Q_OBJECT

public:
    explicit CaixaMascara(QWidget* pai = nullptr);
    CaixaMascara(const QString& mascara, QWidget* pai = nullptr);

    // An empty mask makes a plain text box. The text is emptied.
    void definirMascara(const QString& mascara);
    QString mascara() const { return mascara_; }
    void definirCaracterePrompt(QChar prompt);
    QChar caracterePrompt() const { return prompt_; }

    // What the box shows, prompts included ("__/__/____" when empty).
    QString texto() const;
    // Fills the places from the given text, as typed; the empty text or the
    // empty display clears the box.
    void definirTexto(const QString& texto);
    // The characters typed into the places, without separators and prompts.
    QString textoSemMascara() const;
    // What the empty box shows.
    QString textoVazio() const;
    bool vazia() const;

    // Display format of a box without mask (e.g. "###,##0.00"): applied when
    // the focus leaves the box, by the installed formatter.
    void definirFormato(const QString& formato);
    QString formato() const { return formato_; }
    // Installs the formatter of display formats (the common layer's).
    static void definirFormatador(std::function<QString(const QString& texto, const QString& formato)> f);

    // A masked box never shrinks below its whole display: a layout short of room
    // would otherwise cut a date to "1/2026".
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aplicarFormato();
    // Display position of the first place not typed yet; -1 when all are.
    int primeiroLugarVazio() const;
    // No place before the display position holds a typed character.
    bool nadaDigitadoAntes(int piPosicao) const;

    QString mascara_;
    QString formato_;
    QChar prompt_ = QLatin1Char('_');
    QVector<bool> lugares_; // display position -> is a typed place
    QString vazio_;
};

} // namespace ui
