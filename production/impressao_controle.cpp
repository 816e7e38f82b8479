#include "production/impressao_controle.h"

#include "calc/estoque_terceiros.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "production/controle_producao.h"
#include "production/ordem_producao.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace industrializacao {

namespace {

QString textoDaImpressao(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
QString dataDaImpressao(const db::Valor& v) { return v.isNull() ? QString() : v.toDate().toString("dd/MM/yyyy"); }

// One printed line: the columns of its block that it fills, in their order.
struct LinhaCPr {
    QStringList colunas;
    QVariantList valores;
};

// Appends the separator, heading and titles of a block and then its lines; a block without lines
// prints nothing.
void blocoCPr(QList<LinhaCPr>& saida, const QString& prefixo, const QStringList& colunas, const QString& titulo,
              const QStringList& legendas, const QList<QStringList>& linhas)
{
    if (linhas.isEmpty()) return;
    const QString cabecalho = prefixo + QStringLiteral("Cabecalho");
    // The separator's heading is an empty text, not Null.
    saida << LinhaCPr{{cabecalho}, {QStringLiteral("")}};
    saida << LinhaCPr{{cabecalho}, {titulo}};
    const auto linha = [&](const QStringList& valores) {
        LinhaCPr l;
        for (int i = 0; i < colunas.size() && i < valores.size(); ++i) {
            l.colunas << prefixo + colunas[i];
            l.valores << (valores[i].trimmed().isEmpty() ? QVariant() : QVariant(valores[i].trimmed()));
        }
        saida << l;
    };
    linha(legendas);
    for (const QStringList& l : linhas) linha(l);
}

QString descricaoComBarra(const QString& d, const QString& g) { return g.isEmpty() ? d : d + QLatin1Char('/') + g; }

} // namespace

ImpressaoControle montarImpressaoControle(long plOrdemId, qint16 piPermissao)
{
    ImpressaoControle i;
    i.empresa = gsNomeEmpresa;
    i.zelk = QStringLiteral("Controle de Produção/Serviços processado por: ") + gfTextoRodapeRelatorio();

    db::Recordset o = goConexao->consultar(
        QStringLiteral("SELECT p.Codigo, p.Nome, p.CpfCnpj, p.TipoPessoaID, p.IeRg, p.Email, c.Descricao, "
                       "o.DataEmissao, o.NumeroPedido FROM (TerOrdemProducao o LEFT JOIN Pessoa p ON p.PessoaID = "
                       "o.ClienteID) LEFT JOIN CentroCusto c ON c.CentroCustoID = o.CentroCustoID "
                       "WHERE o.TerOrdemProducaoID = ?"),
        {qlonglong(plOrdemId)});
    if (!o.eof()) {
        const QString nome = textoDaImpressao(o.campo(1)).toUpper();
        i.cliente = o.campo(0).isNull() ? nome
                                        : QString::number(o.campo(0).toLongLong()).rightJustified(5, QLatin1Char('0'))
                                              + QStringLiteral(" - ") + nome;
        i.clienteCnpj =
            QStringLiteral("CNPJ/MF: ")
            + gfFormatarCpfCnpj(gfExtrairNumeros(textoDaImpressao(o.campo(2))), o.campo(3).toLongLong() == 1 ? 1 : 2);
        i.clienteIe = QStringLiteral("Inscr. Estad.: ") + textoDaImpressao(o.campo(4));
        i.emailCliente = textoDaImpressao(o.campo(5));
        i.centroCusto = textoDaImpressao(o.campo(6));
        i.dataEmissao = QStringLiteral("Data Emissão: ") + dataDaImpressao(o.campo(7));
        i.pedido = QStringLiteral("Pedido: ") + textoDaImpressao(o.campo(8));
    }
    o.fechar();

    const auto controle = lerControle(plOrdemId);
    const long controleId = controle ? controle->id : 0;
    if (controle) {
        i.numeroOrdem = QStringLiteral("Ordem de Produção n.º ") + QString::number(plOrdemId).rightJustified(5, '0');
        i.situacao = QStringLiteral("Situação: ")
                     + gfPegarCampoPorID(controle->situacaoId, QStringLiteral("Situacao"), QStringLiteral("Descricao"));
        i.dataProducao = QStringLiteral("Período de produção: ") + controle->inicio.toString("dd/MM/yyyy")
                         + QStringLiteral(" até ") + controle->termino.toString("dd/MM/yyyy");
        i.outras = controle->observacao;
    }

    QList<LinhaCPr> linhas;
    QList<QStringList> produtos;
    for (const ProdutoProduzir& p : produtosProduzir(plOrdemId)) {
        const double produzida =
            controleId > 0 ? gfSomarQuantidadeProduzidaControle(controleId, p.produtoId, p.gradeId) : 0;
        produtos << QStringList{referenciaComGrade(p.codigo, p.gradeCodigo),
                                descricaoComBarra(p.descricao, p.gradeDescricao), gfFormatarQuantidade(p.quantidade),
                                gfFormatarQuantidade(produzida)};
    }
    blocoCPr(linhas, QStringLiteral("PP"),
             {QStringLiteral("Referencia"), QStringLiteral("Descricao"), QStringLiteral("QuantidadeProduzir"),
              QStringLiteral("QuantidadeProduzida")},
             QStringLiteral("Produtos Produzidos/a Produzir"),
             {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Qtde. Produzir"),
              QStringLiteral("Qtde. Produzida")},
             produtos);

    const QVariantList doControle{qlonglong(controleId)};
    QList<QStringList> apontados;
    db::Recordset a = goConexao->consultar(
        QStringLiteral("SELECT a.DataProducao, p.Codigo, g.Codigo, a.QuantidadeProduzida, a.HoraInicio, "
                       "a.HoraTermino FROM (TerControleProducaoApontamento a INNER JOIN Produto p ON p.ProdutoID = "
                       "a.ProdutoID) LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = a.ProdutoGradeID WHERE "
                       "a.TerControleProducaoID = ? ORDER BY a.DataProducao, a.TerControleProducaoApontamentoID"),
        doControle);
    for (; !a.eof(); a.moveNext()) {
        const QString inicio = textoDaImpressao(a.campo(4)), termino = textoDaImpressao(a.campo(5));
        apontados << QStringList{dataDaImpressao(a.campo(0)),
                                 referenciaComGrade(textoDaImpressao(a.campo(1)), textoDaImpressao(a.campo(2))),
                                 gfFormatarQuantidade(a.campo(3).toDouble()),
                                 gfFormatarHoraMascara(a.campo(4), true),
                                 gfFormatarHoraMascara(a.campo(5), true),
                                 duracaoApontamento(inicio, termino)};
    }
    a.fechar();
    blocoCPr(linhas, QStringLiteral("AP"),
             {QStringLiteral("Data"), QStringLiteral("Referencia"), QStringLiteral("Quantidade"),
              QStringLiteral("HoraInicio"), QStringLiteral("HoraTermino"), QStringLiteral("HoraTotal")},
             QStringLiteral("Apontamentos da Produção - Diário"),
             {QStringLiteral("Data"), QStringLiteral("Referência"), QStringLiteral("Qtde. Produzida"),
              QStringLiteral("Hr.Inicio"), QStringLiteral("Hr.Termino"), QStringLiteral("Horas Total")},
             apontados);

    const QString daqueleControle = QStringLiteral(" IN (SELECT TerControleProducaoApontamentoID FROM "
                                                   "TerControleProducaoApontamento WHERE TerControleProducaoID = ?)");
    QList<QStringList> terceiros;
    db::Recordset t = goConexao->consultar(
        QStringLiteral("SELECT p.Codigo, g.Codigo, p.Descricao, g.Descricao, tr.NumeroNotaFiscalTerceiro, "
                       "c.QuantidadeTerceiro FROM (((TerControleProdutoTerceiro c INNER JOIN Produto p ON p.ProdutoID "
                       "= c.ProdutoID) LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = c.ProdutoGradeID) LEFT JOIN "
                       "TransacaoProduto tp ON tp.TransacaoProdutoID = c.TransacaoProdutoEntradaID AND tp.ProdutoID = "
                       "c.ProdutoID) LEFT JOIN Transacao tr ON tr.TransacaoID = tp.TransacaoID WHERE "
                       "c.TerControleProducaoApontamentoID")
            + daqueleControle
            + QStringLiteral(" ORDER BY c.TerControleProducaoApontamentoID, c.TerControleProdutoTerceiroID"),
        doControle);
    for (; !t.eof(); t.moveNext())
        terceiros << QStringList{referenciaComGrade(textoDaImpressao(t.campo(0)), textoDaImpressao(t.campo(1))),
                                 descricaoComBarra(textoDaImpressao(t.campo(2)), textoDaImpressao(t.campo(3))),
                                 textoDaImpressao(t.campo(4)), gfFormatarQuantidade(t.campo(5).toDouble())};
    t.fechar();
    blocoCPr(linhas, QStringLiteral("PC"),
             {QStringLiteral("Referencia"), QStringLiteral("Descricao"), QStringLiteral("NFEntrada"),
              QStringLiteral("Quantidade")},
             QStringLiteral("Produtos Utilizados - Enviados pelo Cliente"),
             {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("NF Entrada"),
              QStringLiteral("Quantidade")},
             terceiros);

    QList<QStringList> proprios;
    db::Recordset v = goConexao->consultar(
        QStringLiteral("SELECT p.Codigo, g.Codigo, p.Descricao, g.Descricao, c.QuantidadeProprio FROM "
                       "(TerControleProdutoProprio c INNER JOIN Produto p ON p.ProdutoID = c.ProdutoID) LEFT JOIN "
                       "ProdutoGrade g ON g.ProdutoGradeID = c.ProdutoGradeID WHERE c.TerControleProducaoApontamentoID")
            + daqueleControle
            + QStringLiteral(" ORDER BY c.TerControleProducaoApontamentoID, c.TerControleProdutoProprioID"),
        doControle);
    for (; !v.eof(); v.moveNext())
        proprios << QStringList{referenciaComGrade(textoDaImpressao(v.campo(0)), textoDaImpressao(v.campo(1))),
                                descricaoComBarra(textoDaImpressao(v.campo(2)), textoDaImpressao(v.campo(3))),
                                gfFormatarQuantidade(v.campo(4).toDouble())};
    v.fechar();
    blocoCPr(linhas, QStringLiteral("PV"),
             {QStringLiteral("Referencia"), QStringLiteral("Descricao"), QStringLiteral("Quantidade")},
             QStringLiteral("Produtos Utilizados - Próprios / Vendidos"),
             {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Quantidade")}, proprios);

    const QStringList ordem{QStringLiteral("RelatorioCtrProducaoID")};
    i.resultado = comum::gravarEmTransacao([&]() -> comum::Resultado {
        ConstrucaoTrabalho trabalho(QStringLiteral("RelatorioCtrProducao"), piPermissao);
        int r = trabalho.limpar();
        for (const LinhaCPr& l : linhas) {
            if (r != kSqlExecutado) break;
            r = trabalho.inserir(QStringList{QStringLiteral("TerOrdemProducaoID")} + l.colunas,
                                 QVariantList{qlonglong(plOrdemId)} + l.valores);
        }
        if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        i.linhas = trabalho.ler(ordem);
        return comum::Resultado::falha({}); // the rows never stay
    });
    if (i.linhas.quantidadeColunas() > 0)
        i.resultado = comum::Resultado::sucesso();
    else if (i.resultado.mensagem.isEmpty())
        i.resultado.mensagem = comum::kErroGravacao;
    return i;
}

std::unique_ptr<report::Relatorio> criarRptCPr(const ImpressaoControle& i)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptCPr");
    r->orientacao = report::Orientacao::Retrato;
    r->margens = QMarginsF(567, 567, 567, 567);
    const double w = r->larguraUtil();
    const double meia = w / 2;
    const auto direita = report::Alinhamento::Direita;

    report::Secao& topo = r->cabecalhoPagina();
    topo.altura = 2500;
    topo.rotulo(QStringLiteral("lblTitulo"), QRectF(0, 0, meia, 400), QStringLiteral("Controle de Produção / Serviços"))
        .comNegrito()
        .comTamanho(12);
    topo.rotulo(QStringLiteral("lblNumeroOrdem"), QRectF(meia, 0, meia, 300), i.numeroOrdem)
        .comNegrito()
        .comTamanho(11)
        .alinhado(direita);
    topo.rotulo(QStringLiteral("lblEmpresa"), QRectF(0, 420, meia, 240), i.empresa);
    topo.rotulo(QStringLiteral("lblSituacao"), QRectF(meia, 420, meia, 240), i.situacao).alinhado(direita);
    topo.linha(QStringLiteral("linTitulo"), QPointF(0, 720), QPointF(w, 720));
    topo.rotulo(QStringLiteral("lblFrameCliente"), QRectF(0, 760, w, 240), QStringLiteral("Cliente / Contratante"))
        .comNegrito();
    topo.rotulo(QStringLiteral("lblCliente"), QRectF(0, 1020, meia, 220), i.cliente).comNegrito();
    topo.rotulo(QStringLiteral("lblClienteCNPJ"), QRectF(meia, 1020, meia / 2, 220), i.clienteCnpj);
    topo.rotulo(QStringLiteral("lbLClienteIE"), QRectF(meia + meia / 2, 1020, meia / 2, 220), i.clienteIe);
    topo.rotulo(QStringLiteral("lblEmailCliente"), QRectF(0, 1240, meia, 220), i.emailCliente);
    topo.rotulo(QStringLiteral("lblCentroCusto"), QRectF(meia, 1240, meia, 220), i.centroCusto);
    topo.rotulo(QStringLiteral("lblDataEmissao"), QRectF(0, 1520, meia / 2, 220), i.dataEmissao);
    topo.rotulo(QStringLiteral("lblPedido"), QRectF(meia / 2, 1520, meia / 2, 220), i.pedido);
    topo.rotulo(QStringLiteral("lblDataProducao"), QRectF(meia, 1520, meia, 220), i.dataProducao);
    topo.linha(QStringLiteral("linCliente"), QPointF(0, 1820), QPointF(w, 1820));

    // The four kinds of row share the band: each fills only its own columns.
    report::Secao& d = r->detalhe();
    d.altura = 240;
    const double ref = 1700, qtd = 1500, nf = 1300, data = 1200, hora = 1000;
    const double desc = w - ref - 2 * qtd;
    const double descPC = w - ref - nf - qtd;
    const double descPV = w - ref - qtd;
    struct Coluna {
        const char* nome;
        double esquerda, largura;
        bool aDireita;
    };
    const double apRef = data, apQtd = w - 4 * hora - qtd, apHora = w - 3 * hora;
    const Coluna colunas[] = {{"PPCabecalho", 0, w, false},
                              {"PPReferencia", 0, ref, false},
                              {"PPDescricao", ref, desc, false},
                              {"PPQuantidadeProduzir", ref + desc, qtd, true},
                              {"PPQuantidadeProduzida", w - qtd, qtd, true},
                              {"APCabecalho", 0, w, false},
                              {"APData", 0, data, false},
                              {"APReferencia", apRef, apQtd - apRef, false},
                              {"APQuantidade", apQtd, qtd, true},
                              {"APHoraInicio", apHora - hora, hora, true},
                              {"APHoraTermino", apHora, hora, true},
                              {"APHoraTotal", w - 2 * hora, 2 * hora, true},
                              {"PCCabecalho", 0, w, false},
                              {"PCReferencia", 0, ref, false},
                              {"PCDescricao", ref, descPC, false},
                              {"PCNFEntrada", ref + descPC, nf, false},
                              {"PCQuantidade", w - qtd, qtd, true},
                              {"PVCabecalho", 0, w, false},
                              {"PVReferencia", 0, ref, false},
                              {"PVDescricao", ref, descPV, false},
                              {"PVQuantidade", w - qtd, qtd, true}};
    for (const Coluna& c : colunas) {
        report::Controle& campo =
            d.campo(QLatin1String(c.nome), QRectF(c.esquerda, 0, c.largura, 220), QLatin1String(c.nome));
        if (c.aDireita) campo.alinhado(direita);
        if (QLatin1String(c.nome).endsWith(QLatin1String("Cabecalho"))) campo.comNegrito();
    }

    report::Secao& rodape = r->rodapePagina();
    rodape.altura = 420;
    rodape.linha(QStringLiteral("linRodape"), QPointF(0, 20), QPointF(w, 20));
    rodape.especial(QStringLiteral("lblPagina"), QRectF(0, 80, 1800, 220), report::Especial::PaginaDeTotal,
                    QStringLiteral("Página: %p de %P"));
    rodape.rotulo(QStringLiteral("lblZelk"), QRectF(1900, 80, w - 5300, 220), i.zelk);
    rodape
        .rotulo(QStringLiteral("lblData"), QRectF(w - 3400, 80, 3400, 220),
                QStringLiteral("Data de Emissão: ") + gdtDataTrabalho.toString("dd/MM/yyyy"))
        .alinhado(direita);

    report::Secao& fim = r->rodapeRelatorio();
    fim.altura = 700;
    fim.linha(QStringLiteral("linOutras"), QPointF(0, 40), QPointF(w, 40));
    fim.rotulo(QStringLiteral("lblOutrasInformacoes"), QRectF(0, 100, 3000, 240), QStringLiteral("Outras Informações"))
        .comNegrito();
    fim.memo(QStringLiteral("lblOutras"), QRectF(0, 360, w, 240)).crescendo().texto = i.outras;
    return r;
}

} // namespace industrializacao
