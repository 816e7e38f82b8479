#include "notas_impressas/impressao_nota.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

namespace notas {

namespace {

struct RotulosRetencao {
    QString iss, inss, pis, irrf;
};

RotulosRetencao lerRotulosRetencao()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT RetencaoIss, RetencaoInss, RetencaoPis, RetencaoIrrf FROM MensagemRetencao"));
    if (rs.eof()) return {};
    return {rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString(), rs.campo(3).toString()};
}

// Lays out one invoice: each field placed in the row's font, the values printed below it.
class PlanoDaNota {
public:
    PlanoDaNota(const DadosNota& d, const ConfiguracaoNotaUnidade& c, const DadosTelaNota& t) : d_(d), c_(c), t_(t) {}

    std::vector<TextoNota> textos;

    void campo(const CoordenadaNota& l)
    {
        const long id = l.campoNotaID;
        if ((id >= 19 && id <= 29) || id == 85) return colunaItem(l);
        if (id == 62 || (id >= 66 && id <= 69) || id == 81 || id == 84) return colunaServico(l);
        switch (id) {
        case campo::kRetencoes: return retencoes(l);
        case campo::kClassificacaoNcm: return classificacoes(l);
        case campo::kDuplicataValor:
        case campo::kDuplicataVencimento:
        case campo::kNumeroDuplicata: return duplicatas(l);
        case campo::kObservacao:
            if (!l.imprimir) return;
            for (qsizetype k = 0; k < d_.observacoes.size(); ++k)
                texto(l, l.coluna, l.linha + 200.0 * double(k), d_.observacoes[k]);
            return;
        case campo::kDataSaida:
            if (!t_.dataSaida.isValid()) return;
            return cabecalho(l, t_.dataSaida.toString(QStringLiteral("dd/MM/yyyy")));
        case campo::kHoraSaida:
            if (t_.horaSaida.trimmed().isEmpty()) return;
            return cabecalho(l, t_.horaSaida.trimmed());
        case campo::kDescontoEspecial:
            if (!gbImprimirDescontoEspecial || !l.imprimir) return;
            return calculado(l, QStringLiteral("Desconto Especial: R$ ") + gfFormatarValor(d_.descontoEspecial));
        case campo::kAliquotaIssUnica:
            if (!l.imprimir) return;
            return calculado(l, gfFormatarNumeroBrasil(d_.aliquotaIssUnica, 2));
        default: return cabecalho(l, d_.conteudo.value(id));
        }
    }

private:
    const DadosNota& d_;
    const ConfiguracaoNotaUnidade& c_;
    const DadosTelaNota& t_;

    TextoNota base(const CoordenadaNota& l, double x, double y) const
    {
        TextoNota t;
        t.nomeFonte = l.nomeFonte;
        t.tamanhoFonte = l.tamanhoFonte;
        t.negrito = l.negrito;
        t.x = x;
        t.y = y;
        return t;
    }

    void texto(const CoordenadaNota& l, double x, double y, const QString& valor)
    {
        TextoNota t = base(l, x, y);
        t.texto = valor;
        textos.push_back(t);
    }

    // A header field is placed even when it does not print, so that a following field with a
    // blank font name takes its font.
    void cabecalho(const CoordenadaNota& l, const QString& valor)
    {
        TextoNota t = base(l, l.coluna, l.linha);
        t.imprime = l.imprimir && !valor.isEmpty();
        if (t.imprime) t.texto = valor;
        textos.push_back(t);
    }

    void calculado(const CoordenadaNota& l, const QString& valor)
    {
        TextoNota t = base(l, l.coluna, l.linha);
        t.mudarFonte = false;
        t.texto = valor;
        textos.push_back(t);
    }

    QString valorItem(long id, const ItemNota& i) const
    {
        switch (id) {
        case 19: return i.codigo;
        case 20: return i.descricao;
        case 21: return i.cla.trimmed();
        case 22: return i.sit;
        case 23: return i.unidade;
        case 24: return i.quantidade;
        case 25: return i.valorUnitario;
        case 26: return i.valorTotal;
        case 27: return i.icms;
        case 28: return i.ipi;
        case 29: return i.valorIpi;
        default: return i.classificacaoFiscal;
        }
    }

    QString valorServico(long id, const ServicoNota& s) const
    {
        switch (id) {
        case 62: return s.descricao + QLatin1Char(' ') + s.complemento;
        case 66: return gfFormatarValor(s.quantidade);
        case 67: return s.unidade;
        case 68: return gfFormatarValor(s.valorUnitario);
        case 69: return gfFormatarValor(s.valorTotal);
        case 81: return gfFormatarNumeroBrasil(s.aliquotaIss, 2);
        default: return s.codigo;
        }
    }

    void colunaItem(const CoordenadaNota& l)
    {
        if (!l.imprimir) return;
        double y = l.linha;
        for (const ItemNota& i : d_.itens) {
            texto(l, l.coluna, y, valorItem(l.campoNotaID, i));
            y += double(c_.saltoLinhaItem);
        }
    }

    void colunaServico(const CoordenadaNota& l)
    {
        if (!l.imprimir) return;
        double y = l.linha;
        for (const ServicoNota& s : d_.servicos) {
            texto(l, l.coluna, y, valorServico(l.campoNotaID, s));
            y += double(c_.saltoLinhaItem);
        }
    }

    void classificacoes(const CoordenadaNota& l)
    {
        if (!l.imprimir) return;
        double y = l.linha;
        for (const ClassificacaoNota& c : d_.classificacoes) {
            texto(l, l.coluna, y, c.codigo.trimmed() + QStringLiteral(" - ") + c.descricao);
            y += 200;
        }
    }

    // Each printed line moves the next one down by the printer's line height; zero values leave no gap.
    void retencoes(const CoordenadaNota& l)
    {
        if (!l.imprimir || !d_.retencao) return;
        const RotulosRetencao rotulos = lerRotulosRetencao();
        const RetencaoNota& r = *d_.retencao;
        const std::pair<double, QString> linhas[] = {{r.iss, rotulos.iss},
                                                     {r.inss, rotulos.inss},
                                                     {r.pis, rotulos.pis},
                                                     {r.irrf, rotulos.irrf}};
        TextoNota inicio = base(l, l.coluna, l.linha - 200.0);
        inicio.imprime = false;
        textos.push_back(inicio);
        for (const auto& [valor, rotulo] : linhas) {
            if (valor <= 0) continue;
            TextoNota t = base(l, l.coluna, 0);
            t.manterLinha = true;
            t.texto = rotulo + QStringLiteral(" R$ ") + gfFormatarValor(valor);
            textos.push_back(t);
        }
    }

    QString colunaDuplicata(long id, const DuplicataNota& p) const
    {
        if (id == campo::kNumeroDuplicata) return p.numero;
        return id == campo::kDuplicataValor ? p.valor : p.vencimento;
    }

    void duplicatas(const CoordenadaNota& l)
    {
        if (!l.imprimir) return;
        const long id = l.campoNotaID;
        if (c_.duplicataLadoLado && c_.agrupamento.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0)
            return gradeDuplicatas(l);
        if (c_.duplicataLadoLado) {
            if (id != campo::kDuplicataValor) return;
            QString linha;
            for (const DuplicataNota& p : d_.duplicatas)
                linha += p.valor + QStringLiteral(" - ") + p.vencimento + QStringLiteral("  |  ");
            return texto(l, l.coluna, l.linha, linha);
        }
        if (id == campo::kNumeroDuplicata) return;
        colunasDuplicatas(l);
    }

    // Three installments, the caption "Duplicatas" 650 twips further down, the following ones
    // beneath it, and "Diversos..." in the twelfth place when more remain than the form holds.
    void colunasDuplicatas(const CoordenadaNota& l)
    {
        constexpr size_t kLugares = 12;
        const bool valor = l.campoNotaID == campo::kDuplicataValor;
        const size_t total = d_.duplicatas.size();
        double y = l.linha;
        size_t proxima = 0;
        for (size_t lugar = 0; lugar < kLugares && proxima < total; ++lugar) {
            if (lugar == 3) {
                texto(l, l.coluna, y, valor ? QStringLiteral("Duplicatas") : QString());
            } else if (lugar == kLugares - 1 && total - proxima > 1) {
                texto(l, l.coluna, y, valor ? QStringLiteral("Diversos...") : QString());
                proxima = total;
            } else {
                texto(l, l.coluna, y, colunaDuplicata(l.campoNotaID, d_.duplicatas[proxima++]));
            }
            y += double(c_.saltoLinhaDuplicata);
            if (lugar == 2) y += 650;
        }
    }

    void gradeDuplicatas(const CoordenadaNota& l)
    {
        double x = l.coluna, y = l.linha;
        long naLinha = 0;
        const size_t maximo = size_t(std::max(0L, c_.maximoDuplicata));
        for (size_t i = 0; i < d_.duplicatas.size() && i < maximo; ++i) {
            texto(l, x, y, colunaDuplicata(l.campoNotaID, d_.duplicatas[i]));
            if (++naLinha < c_.quantidadeDuplicataPorLinha) {
                x += double(c_.espacamentoDuplicata);
            } else {
                x = l.coluna;
                y += double(c_.saltoLinhaDuplicata);
                naLinha = 0;
            }
        }
    }
};

} // namespace

std::vector<TextoNota> textosDaNota(const DadosNota& pDados, const std::vector<CoordenadaNota>& pvLayout,
                                    const ConfiguracaoNotaUnidade& pConfiguracao, const DadosTelaNota& pTela)
{
    PlanoDaNota plano(pDados, pConfiguracao, pTela);
    for (const CoordenadaNota& l : pvLayout) plano.campo(l);
    return std::move(plano.textos);
}

PlanoImpressaoNota montarPlanoImpressao(const std::vector<NotaDaExecucao>& pvNotas, const DadosTelaNota& pTela)
{
    PlanoImpressaoNota plano;
    const long unidade = ui::servicos().unidadeAtual();
    const ConfiguracaoNotaUnidade c = lerConfiguracaoNota(*goConexao, unidade);
    if (!c.tamanhoPadrao && (c.alturaNota <= 0 || c.larguraNota <= 0)) {
        plano.resultado = comum::Resultado::emCaixa(ksPapelNotaNaoConfigurado, comum::Caixa::Aviso);
        return plano;
    }
    for (const NotaDaExecucao& n : pvNotas) {
        PaginaNota p;
        p.transacaoID = n.transacaoID;
        p.numero = n.numero;
        p.papelPersonalizado = !c.tamanhoPadrao;
        p.altura = double(c.alturaNota);
        p.largura = double(c.larguraNota);
        const DadosNota dados = montarDadosNota(n.transacaoID, n.numero);
        p.textos = textosDaNota(dados, lerCoordenadasNota(*goConexao, unidade, dados.tipoNota), c, pTela);
        plano.paginas.push_back(std::move(p));
    }
    return plano;
}

} // namespace notas
