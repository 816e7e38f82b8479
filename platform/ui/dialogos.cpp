#include "platform/ui/dialogos.h"

#include "platform/ui/guarda_transacao.h"

#include <stdexcept>
#include <utility>

namespace ui {

bool Dialogos::escolherImpressora(QPrinter&, const QString&) { return false; }

bool Dialogos::visualizarImpressao(QPrinter&, const QString&, const std::function<void(QPrinter&)>&) { return false; }

bool Dialogos::visualizarPaginas(QPrinter& impressora, const QString& titulo, int,
                                 const std::function<QImage(int, double)>&,
                                 const std::function<void(QPrinter&)>& desenhar)
{
    return visualizarImpressao(impressora, titulo, desenhar);
}

QString textoParaTela(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {

std::function<bool()>& consultaTransacao()
{
    static std::function<bool()> consulta;
    return consulta;
}

} // namespace

std::function<bool()> definirConsultaTransacaoAberta(std::function<bool()> consulta)
{
    return std::exchange(consultaTransacao(), std::move(consulta));
}

bool transacaoDeGravacaoAberta() { return consultaTransacao() && consultaTransacao()(); }

namespace {

std::function<void()>& aoEncerrarTransacao()
{
    static std::function<void()> aoEncerrar;
    return aoEncerrar;
}

} // namespace

void transacaoDeGravacaoEncerrada()
{
    if (aoEncerrarTransacao()) aoEncerrarTransacao()();
}

std::function<void()> definirAoEncerrarTransacao(std::function<void()> aoEncerrar)
{
    return std::exchange(aoEncerrarTransacao(), std::move(aoEncerrar));
}

QString textoAvisoEmTransacao(const QString& aviso)
{
    return QStringLiteral("Aviso mostrado com uma transação de gravação aberta (as outras estações esperam "
                          "a resposta): ")
           + aviso;
}

namespace {

// Where no seam was installed nobody can answer: the prompt fails loudly instead
// of being taken as answered.
class SemDialogos : public Dialogos {
public:
    Resposta mensagem(const QString& texto, Botoes, Icone, const QString&, int) override { falhar(texto); }
    std::optional<QString> entrada(const QString& pergunta, const QString&, const QString&) override
    {
        falhar(pergunta);
    }
    QString escolherArquivoAbrir(const QString& titulo, const QString&, const QString&) override { falhar(titulo); }
    QString escolherArquivoSalvar(const QString& titulo, const QString&, const QString&) override { falhar(titulo); }
    QString escolherPasta(const QString& titulo, const QString&) override { falhar(titulo); }
    int exibirModal(QDialog&) override { falhar(QStringLiteral("janela modal")); }
    void beep() override {}

private:
    [[noreturn]] static void falhar(const QString& aviso)
    {
        throw std::logic_error("aviso sem seam de diálogos instalado: " + aviso.toStdString());
    }
};

SemDialogos semDialogos;
Dialogos* programa = nullptr;
Dialogos* dialogosAtuais = nullptr;

} // namespace

Dialogos& dialogos()
{
    if (dialogosAtuais) return *dialogosAtuais;
    return programa ? *programa : semDialogos;
}

void definirDialogos(Dialogos* seam) { dialogosAtuais = seam; }

void definirDialogosPrograma(Dialogos* seam) { programa = seam; }

} // namespace ui
