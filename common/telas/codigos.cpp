#include "common/telas/codigos.h"

#include "common/telas/checagens.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/tag.h"

#include <QLabel>
#include <QStringList>
#include <optional>

namespace {

struct Achado {
    long id;
    QString nome;
};

// The role filter of a class list, or nothing when its leading number is not above 0.
QString filtroClasses(const QString& classes)
{
    QStringList numeros;
    for (const QString& s : classes.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long n = s.trimmed().toLong(&ok);
        if (!ok)
            break;
        numeros << QString::number(n);
    }
    if (numeros.isEmpty() || numeros.first().toLong() <= 0)
        return QString();
    return " AND P.PessoaID IN (SELECT PessoaID FROM Pessoa_ClassePessoa WHERE ClassePessoaID IN (" + numeros.join(", ") + "))";
}

std::optional<Achado> procurar(const QString& sql, const QString& valor)
{
    db::Recordset rs = goConexao->consultar(sql, {valor.trimmed()});
    std::optional<Achado> a;
    if (!rs.eof())
        a = Achado{long(rs.campo(0).toLongLong()), rs.campo(1).toString()};
    rs.fechar();
    return a;
}

std::optional<Achado> pessoa(const QString& coluna, const QString& valor, const QString& classes, bool cliente)
{
    return procurar("SELECT P.PessoaID, P.Nome FROM Pessoa P" + QString(cliente ? " INNER JOIN PessoaCliente C ON C.PessoaID = P.PessoaID" : "") + " WHERE P." + coluna + " = ?" + filtroClasses(classes),
                    valor);
}

std::optional<Achado> produto(const QString& coluna, const QString& valor, int composicao, bool somenteSaida)
{
    QString sql = "SELECT P.ProdutoID, P.Descricao FROM Produto P WHERE P." + coluna + " = ?";
    if (composicao != 0)
        sql += " AND P.ProdutoID IN (SELECT ProdutoOriginalID FROM ProdutoComposicao)";
    else if (somenteSaida)
        sql += " AND P.ExibirSaida = 1";
    return procurar(sql, valor);
}

bool noTexto(const std::optional<Achado>& a, QWidget* codigo, QWidget* rotulo, ui::Combo* destino, bool colore,
             const QString& naoAchou)
{
    if (a) {
        destino->definirTag(a->id);
        destino->definirTexto(a->nome);
        if (colore)
            ui::definirCorRotulo(rotulo, Qt::black);
        ui::focarSePuder(destino);
        return true;
    }
    destino->definirTag(0L);
    destino->limpar();
    // Clearing keeps typed text; the name found before must not stay beside tag 0.
    destino->definirTexto(QString());
    if (colore)
        ui::definirCorRotulo(rotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(naoAchou);
    ui::focarSePuder(codigo);
    return false;
}

bool noItem(const std::optional<Achado>& a, QWidget* codigo, QWidget* rotulo, ui::Combo* destino, bool produto,
            const QString& naoAchou)
{
    if (a) {
        destino->adicionarItem(a->nome, a->id);
        destino->definirIndice(0);
        if (produto)
            ui::definirCorRotulo(rotulo, Qt::black);
        ui::focarSePuder(destino);
        return true;
    }
    destino->limpar();
    destino->definirIndice(-1);
    if (produto) {
        destino->definirTag(0L);
        ui::definirCorRotulo(rotulo, kCorFalhaCampo);
    }
    gfMostrarMensagemRodape(naoAchou);
    ui::focarSePuder(codigo);
    return false;
}

QString codigoInexistente(const QString& v) { return "O Código " + v.trimmed() + " não existe no Banco de Dados."; }
QString cpfInexistente(const QString& v) { return "O CPF/CNPJ " + v.trimmed() + " não existe no Banco de Dados."; }
QString produtoInexistente(const QString& v)
{
    return "O Produto código " + v.trimmed() + " não existe no Banco de Dados.";
}

} // namespace

bool gfLocalizarPessoaCodigo(const QString& v, QWidget* c, QWidget* r, ui::Combo* d, const QString& cl)
{
    return noTexto(pessoa("Codigo", v, cl, false), c, r, d, false, codigoInexistente(v));
}

bool gfLocalizarPessoaCpfCnpj(const QString& v, QWidget* c, QWidget* r, ui::Combo* d, const QString& cl)
{
    return noTexto(pessoa("CpfCnpj", v, cl, false), c, r, d, false, cpfInexistente(v));
}

bool gfLocalizarClienteCodigo(const QString& v, QWidget* c, QWidget* r, ui::Combo* d, const QString& cl)
{
    return noTexto(pessoa("Codigo", v, cl, true), c, r, d, false, codigoInexistente(v));
}

bool gfLocalizarPessoaCpfCnpjCombo(const QString& v, QWidget* c, QWidget* r, ui::Combo* d, const QString& cl)
{
    return noItem(pessoa("CpfCnpj", v, cl, false), c, r, d, false, cpfInexistente(v));
}

bool gfLocalizarClienteCodigoCombo(const QString& v, QWidget* c, QWidget* r, ui::Combo* d, const QString& cl)
{
    return noItem(pessoa("Codigo", v, cl, true), c, r, d, false, codigoInexistente(v));
}

bool gfLocalizarProdutoCodigo(const QString& v, QWidget* c, QWidget* r, ui::Combo* d, int composicao, bool saida)
{
    return noTexto(produto("Codigo", v, composicao, saida), c, r, d, true, produtoInexistente(v));
}

bool gfLocalizarProdutoCodigoCombo(const QString& v, QWidget* c, QWidget* r, ui::Combo* d, int composicao, bool saida)
{
    return noItem(produto("Codigo", v, composicao, saida), c, r, d, true, produtoInexistente(v));
}

bool gfLocalizarServicoCodigo(const QString& v, QWidget* c, QWidget* r, ui::Combo* d)
{
    return noTexto(procurar("SELECT ServicoID, Descricao FROM Servico WHERE Codigo = ?", v), c, r, d, true,
                   "O Servico código " + v.trimmed() + " não existe no Banco de Dados.");
}

bool gfLocalizarProdutoCodigoBarra(const QString& v, QWidget*, QWidget* r, QLabel* d)
{
    const auto a = procurar("SELECT ProdutoID, Descricao FROM Produto WHERE CodigoBarra = ?", v);
    if (a) {
        ui::definirTag(d, a->id);
        d->setText(a->nome);
        ui::definirCorRotulo(r, QColor(0, 0, 255));
        return true;
    }
    ui::definirTag(d, 0L);
    d->setText("Produto não encontrado");
    ui::definirCorRotulo(r, kCorFalhaCampo);
    gfMostrarMensagemRodape(produtoInexistente(v));
    return false;
}
