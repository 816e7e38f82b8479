#include "reports/tabela_precos_relatorio.h"

#include "calc/consultas.h"
#include "calc/precos.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"

namespace relatorios {

namespace {

const QString ksTabelaPrecosTrabalho = QStringLiteral("RelatorioTabelaPreco");

struct LinhaTabelaPrecos {
    long produtoId = 0;
    QVariantList valores; // Referencia, Descricao, Marca, UnidadeMedida, Valor, ValorDesconto, ValorVenda
};

QList<LinhaTabelaPrecos> lerLinhasTabelaPrecos(const FiltroTabelaPrecos& f)
{
    const bool itens = f.tipo == TipoTabelaPrecos::Itens;
    const bool tabela = f.origem == OrigemTabelaPrecos::TabelaPreco;
    const bool cliente = itens && f.origem == OrigemTabelaPrecos::DescontoCliente;
    QString sql;
    QVariantList par;
    if (itens)
        sql = QStringLiteral("SELECT p.ProdutoID AS ID, p.Codigo, p.Descricao, m.Descricao AS Marca, u.Simbologia, %1 "
                             "AS Preco FROM (Produto p INNER JOIN UnidadeMedida u ON p.UnidadeMedidaID = "
                             "u.UnidadeMedidaID) INNER JOIN Marca m ON p.MarcaID = m.MarcaID")
                  .arg(tabela ? QStringLiteral("tp.ValorVenda") : QStringLiteral("p.ValorReais"));
    else
        sql = QStringLiteral("SELECT s.ServicoID AS ID, s.Codigo, s.Descricao, sg.Descricao AS Marca, u.Simbologia, "
                             "%1 AS Preco FROM (Servico s INNER JOIN UnidadeMedida u ON s.UnidadeMedidaID = "
                             "u.UnidadeMedidaID) INNER JOIN SubGrupoServico sg ON s.SubGrupoServicoID = "
                             "sg.SubGrupoServicoID")
                  .arg(tabela ? QStringLiteral("tp.ValorVenda") : QStringLiteral("s.ValorReais"));
    if (tabela) {
        sql += (itens ? QStringLiteral(" INNER JOIN TabelaPreco tp ON p.ProdutoID = tp.ProdutoID")
                      : QStringLiteral(" INNER JOIN TabelaPreco tp ON s.ServicoID = tp.ServicoID"))
               + QStringLiteral(" WHERE tp.GrupoTabelaPrecoID = ?");
        par << qlonglong(f.escolhidoId);
    } else if (itens && f.somenteExibidos) {
        sql += QStringLiteral(" WHERE p.ExibirSaida = 1");
    }
    QList<LinhaTabelaPrecos> linhas;
    db::Recordset rs = calc::consultar(sql, par);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaTabelaPrecos l;
        l.produtoId = long(rs["ID"].toLongLong());
        const double preco = rs["Preco"].toDouble();
        double desconto = 0;
        if (cliente) desconto = gfArredondar(gfPegarDescontoCliente(l.produtoId, f.escolhidoId) / 100 * preco, 2);
        l.valores = {rs["Codigo"].variant(),           rs["Descricao"].variant(), rs["Marca"].variant(),
                     rs["Simbologia"].variant(),       gfArredondar(preco, 2),    desconto,
                     gfArredondar(preco - desconto, 2)};
        linhas << l;
    }
    return linhas;
}

} // namespace

QString gfFiltroTabelaPrecos(const FiltroTabelaPrecos& f)
{
    QString s = QStringLiteral("Tabela de Preço de ")
                + (f.tipo == TipoTabelaPrecos::Itens ? QStringLiteral("Itens de Estoque") : QStringLiteral("Serviços"));
    switch (f.origem) {
    case OrigemTabelaPrecos::TabelaPreco: return s + QStringLiteral(" - ") + f.textoEscolhido;
    case OrigemTabelaPrecos::Cadastro: return s + QStringLiteral(" - Geral");
    case OrigemTabelaPrecos::DescontoCliente: break;
    }
    return s + QStringLiteral(" - Cliente: ") + f.textoEscolhido.toUpper();
}

TabelaPrecos msImprimirTabelaPrecos(const FiltroTabelaPrecos& f, qint16 piPermissao,
                                    const std::function<void(int, int)>& progresso)
{
    const QList<LinhaTabelaPrecos> linhas = lerLinhasTabelaPrecos(f);
    const QString colunas =
        QStringLiteral("Referencia, Descricao, Marca, UnidadeMedida, Valor, ValorDesconto, ValorVenda");
    const QString ordem = f.ordem == OrdemTabelaPrecos::Descricao    ? QStringLiteral("Descricao, Referencia")
                          : f.ordem == OrdemTabelaPrecos::Referencia ? QStringLiteral("Referencia, Descricao")
                                                                     : QStringLiteral("Marca, Descricao, Referencia");
    TabelaPrecos t;
    // The table has no key: its rows are written, read back distinct and removed in the run's frame.
    t.resultado = gfConstruirTrabalho(ksTabelaPrecosTrabalho, piPermissao, [&](ConstrucaoTrabalho& c) {
        if (c.limpar() != kSqlExecutado) return kSqlErro;
        const QString insercao = QStringLiteral("INSERT INTO RelatorioTabelaPreco (") + colunas
                                 + QStringLiteral(", NumeroHD) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < linhas.size(); ++i) {
            if (gfExecutarSQL(insercao, piPermissao, false, QVariantList(linhas[i].valores) << gsNumeroHD)
                != kSqlExecutado)
                return kSqlErro;
            if (progresso) progresso(i + 1, int(linhas.size()));
        }
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT DISTINCT ") + colunas
                                + QStringLiteral(" FROM RelatorioTabelaPreco WHERE NumeroHD = ? ORDER BY ") + ordem,
                            {gsNumeroHD});
        t.dados = report::Dados::doRecordset(rs);
        return c.limpar();
    });
    if (!t.resultado.ok) t.dados = report::Dados();
    return t;
}

std::unique_ptr<report::Relatorio> gfCriarRptTabPr()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptTabPr");
    r->margens = QMarginsF(700, 850, 700, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QStringLiteral("Tabela de Preço"));
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    const double w = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    const double valores = w - 3 * 1250;
    const double x[] = {0, 1300, valores - 2600, valores - 600};
    gfAdicionarLegendas(*r, c.alturaCabecalho,
                        {{QStringLiteral("Referência"), x[0], 1250},
                         {QStringLiteral("Produtos / Serviços"), x[1], x[2] - x[1] - 50},
                         {QStringLiteral("Marca / Subgrupo"), x[2], 1950},
                         {QStringLiteral("Und"), x[3], 550},
                         {QStringLiteral("Valor/Venda"), valores, 1200, direita},
                         {QStringLiteral("Desconto"), valores + 1250, 1200, direita},
                         {QStringLiteral("Valor/Venda"), valores + 2500, 1250, direita}});
    report::Secao& d = r->detalhe();
    d.altura = 260;
    d.campo(QStringLiteral("Referencia"), QRectF(x[0], 0, 1250, 240), QStringLiteral("Referencia")).reduzindo();
    const QRectF descricao(x[1], 0, x[2] - x[1] - 50, 240);
    d.campo(QStringLiteral("Descricao"), descricao, QStringLiteral("Descricao")).reduzindo();
    d.campo(QStringLiteral("Marca"), QRectF(x[2], 0, 1950, 240), QStringLiteral("Marca")).reduzindo();
    d.campo(QStringLiteral("UnidadeMedida"), QRectF(x[3], 0, 550, 240), QStringLiteral("UnidadeMedida"));
    const char* campos[] = {"Valor", "ValorDesconto", "ValorVenda"};
    for (int i = 0; i < 3; ++i) {
        const QString col = QString::fromLatin1(campos[i]);
        d.campo(col, QRectF(valores + i * 1250, 0, 1200, 240), col, QStringLiteral("###,###,##0.00")).alinhado(direita);
    }
    return r;
}

} // namespace relatorios
