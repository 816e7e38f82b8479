/*
 * Runs the library's C++ calls inside a prepared environment. Each entry point packs its arguments
 * into a lambda and gives it to chamar, which makes sure of a graphical Qt application, installs
 * the dialogs, picks the settings source and supplies the print output. Whatever the Ambiente does
 * not bring is replaced by the library's own default. Exceptions end in chamar as false, and the
 * process locale is put back before it returns.
 */
#include "docprint/biblioteca/dialogos_lumidoc.h"
#include "docprint/biblioteca/lumidoc_api.h"
#include "docprint/configuracao.h"
#include "docprint/carrega_fci.h"
#include "docprint/imprime_cce.h"
#include "docprint/imprime_danfe.h"
#include "platform/registro/registro.h"
#include "platform/report/impressao/impressao.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <string>

namespace lumidoc {

namespace {

// A host without a Qt application gets one for the rest of the process (Qt
// cannot make a second). Qt sets the C locale from the environment while it
// starts; the caller's locale is put back at once.
bool garantirAplicacao()
{
    // A host with only a QCoreApplication is turned down: it cannot show or render anything, and a
    // second application object is not possible.
    if (QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // Copied into a string because the next setlocale call may overwrite the buffer returned.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    // QApplication keeps references to argc and argv for its whole life, so they must outlast this
    // function.
    static int argc = 1;
    static char nome[] = "Lumidoc";
    static char* argv[] = {nome, nullptr};
    new QApplication(argc, argv);
    std::setlocale(LC_ALL, locale.c_str());
    return true;
}

class SaidaDaBiblioteca : public SaidaImpressao {
public:
    void imprimir(const report::Documento& d) override { report::imprimir(d, false); }
    void imprimirComDialogo(const report::Documento& d) override { report::imprimir(d, true); }
    void visualizar(const report::Documento& d) override { report::visualizar(d); }
};

// Puts the seam in place for one call and the previous one back after it.
class SeamDaChamada {
public:
    explicit SeamDaChamada(ui::Dialogos& seam) { ui::definirDialogos(&seam); }
    ~SeamDaChamada() { ui::definirDialogos(nullptr); }
};

// Order matters: the application must exist before the dialogs are chosen, since that choice asks
// Qt for its platform. The seam lives in the inner block and is removed when the call ends, by
// return or by exception.
template <typename Chamada>
bool chamar(const Ambiente& ambiente, Chamada chamada)
{
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    bool ok = false;
    try {
        if (!garantirAplicacao()) {
            std::fprintf(stderr, "Lumidoc: o programa hospedeiro não tem uma aplicação gráfica.\n");
        } else {
            // The argument is evaluated before the seam is set, so the library's dialogs are
            // created while this seam is not yet in place.
            SeamDaChamada seam(ambiente.dialogos ? *ambiente.dialogos : dialogosDaBiblioteca());
            const registro::Registro usuario;
            SaidaDaBiblioteca saida;
            ok = chamada(ambiente.registro ? *ambiente.registro : usuario, saida);
        }
    } catch (...) {
        // The frame answers every error itself; this only keeps the host safe.
        ok = false;
    }
    // Covers a locale change made at any point of the call, not just during the application's
    // start.
    if (locale != std::setlocale(LC_ALL, nullptr)) std::setlocale(LC_ALL, locale.c_str());
    return ok;
}

} // namespace

bool ImprimeDanfe(const QString& xml, const std::optional<QString>& pdf, int tipoSaida, bool contingencia,
                  const QString& registroDpec, const Ambiente& ambiente)
{
    return chamar(ambiente, [&](const registro::Registro& r, SaidaImpressao& s) {
        // Not a recursion: the PedidoDanfe argument selects the overload that does the printing.
        return ImprimeDanfe(PedidoDanfe{xml, pdf, tipoSaida, contingencia, registroDpec}, r, s);
    });
}

bool recusarChamada(const QString& mensagem)
{
    // Goes through chamar so that the message finds an application and dialogs even when this is
    // the host's first call.
    chamar(Ambiente{}, [&](const registro::Registro&, SaidaImpressao&) {
        ShowMessageDialog(mensagem);
        return false;
    });
    return false;
}

bool ImprimeDPEC(const QString& xml, const std::optional<QString>& pdf, int tipoSaida, const QString& registroDpec,
                 const Ambiente& ambiente)
{
    return chamar(ambiente, [&](const registro::Registro& r, SaidaImpressao& s) {
        // Contingency is fixed to true here, while ImprimeDanfe leaves it to the caller.
        return ImprimeDPEC(PedidoDanfe{xml, pdf, tipoSaida, true, registroDpec}, r, s);
    });
}

bool ImprimeCCe(const QString& xml, const std::optional<QString>& pdf, int tipoSaida, const Ambiente& ambiente)
{
    return chamar(ambiente, [&](const registro::Registro& r, SaidaImpressao& s) {
        return ImprimeCCe(PedidoCCe{xml, pdf, tipoSaida}, r, s);
    });
}

bool CarregaFCI(const QString& xml, const QString& arquivo, const Ambiente& ambiente)
{
    // The Registro as third argument selects the loading overload; the print output is not used.
    return chamar(ambiente, [&](const registro::Registro& r, SaidaImpressao&) { return CarregaFCI(xml, arquivo, r); });
}

} // namespace lumidoc
