#include "parties/telas/frmConsultarCadastrosNet.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/tela.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>

namespace pessoas {

namespace {
std::function<bool(const QUrl&)>& abertura()
{
    static std::function<bool(const QUrl&)> f = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return f;
}
} // namespace

void definirAberturaEndereco(std::function<bool(const QUrl&)> abrir)
{
    abertura() = abrir ? std::move(abrir) : [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

QString enderecoPagina(const QString& chave)
{
    struct Padrao {
        const char* chave;
        const char* endereco;
    } static const padroes[] = {
        {"btnReceitaPF", "https://servicos.receita.fazenda.gov.br/Servicos/CPF/ConsultaSituacao/ConsultaPublica.asp?"},
        {"btnReceitaPJ", "https://solucoes.receita.fazenda.gov.br/Servicos/cnpjreva/Cnpjreva_Solicitacao.asp?"},
        {"btnSimplesNacional", "https://consopt.www8.receita.fazenda.gov.br/consultaoptantes?"},
        {"btnSintegra", "http://www.sintegra.gov.br/"},
    };
    for (const auto& p : padroes)
        if (chave == QLatin1String(p.chave))
            return QSettings().value(QStringLiteral("paginas/") + chave, QString::fromUtf8(p.endereco)).toString();
    return {};
}

} // namespace pessoas

frmConsultarCadastrosNet::frmConsultarCadastrosNet(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmConsultarCadastrosNet"));
    setWindowTitle(QStringLiteral("Consultar Cadastro na Internet"));
    auto* l = new QHBoxLayout(this);
    auto botao = [&](QPushButton*& b, const char* chave, const char* texto) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(chave));
        l->addWidget(b);
        const QString k = QLatin1String(chave);
        connect(b, &QPushButton::clicked, this, [this, k] { navegarPorChave(k); });
    };
    botao(btnReceitaPJ, "btnReceitaPJ", "Consulta Cadastro PJ");
    botao(btnReceitaPF, "btnReceitaPF", "Consulta Cadastro PF");
    botao(btnSintegra, "btnSintegra", "Consulta Cadastro Sintegra");
    botao(btnSimplesNacional, "btnSimplesNacional", "Consulta opção no Simples Nacional");
    botao(btnSair, "btnSair", "Retornar a tela anterior");
}

void frmConsultarCadastrosNet::aoCarregar()
{
    gfCentralizarFormulario(this);
    numero_ = gsParametro2;
    // The pages take the number bare, from the opening as from the buttons.
    navegarPorChave(gsParametro3 == QLatin1String("J") ? QStringLiteral("btnReceitaPJ")
                                                       : QStringLiteral("btnReceitaPF"));
}

void frmConsultarCadastrosNet::navegarPorChave(const QString& chave)
{
    const QString numero = QString::fromLatin1(QUrl::toPercentEncoding(numero_.trimmed()));
    if (chave == QLatin1String("btnReceitaPJ"))
        navegar(pessoas::enderecoPagina(chave) + QStringLiteral("cnpj=") + numero);
    else if (chave == QLatin1String("btnReceitaPF"))
        navegar(pessoas::enderecoPagina(chave) + QStringLiteral("cpf=") + numero);
    else if (chave == QLatin1String("btnSimplesNacional"))
        navegar(pessoas::enderecoPagina(chave) + QStringLiteral("txtCNPJ=") + numero);
    else if (chave == QLatin1String("btnSintegra"))
        navegar(pessoas::enderecoPagina(chave));
    else if (chave == QLatin1String("btnSair"))
        descarregar();
}

void frmConsultarCadastrosNet::navegar(const QString& endereco)
{
    pessoas::abertura()(QUrl(endereco.trimmed()));
}
