// The value fields of the items tab, declared once: how each shows the line, reads it back,
// is checked, labelled and enabled.
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/telas/campos_tela.h"
#include "transactions/telas/frmVenda.h"

#include <QLabel>
#include <QLineEdit>

#include <array>
#include <optional>
#include <utility>

using transacoes::numeroDigitado;

namespace {

using Linha = transacoes::LinhaProdutoVenda;

QString valorDaLinha(double v) { return gfFormatarValor(v); }
// The second argument of gfFormatarValor is true unless gdPercentualICMS holds -1. The ICMS rate
// and the ICMS value both go through here, so they follow the same setting.
QString valorICMSDaLinha(double v) { return gfFormatarValor(v, gdPercentualICMS != -1); }

// A value that must be typed and be a number.
bool numeroObrigatorio(QWidget* c, QWidget* r)
{
    // Presence is tested first and && stops there, so an empty box never reaches the numeric
    // check.
    return gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
           && gfConsistirCampoNumericoOpcional(c, r, giNivelExperiencia);
}

// Builds the reader for one numeric member of the line. The member pointer is captured by value,
// so the returned function stays valid after this call ends and is applied to whichever line it is
// given.
std::function<void(Linha&, const QString&)> lerNumero(double Linha::*membro)
{
    return [membro](Linha& l, const QString& t) { l.*membro = numeroDigitado(t); };
}

// An empty box is a value the check computes.
std::function<void(Linha&, const QString&)> lerOpcional(std::optional<double> Linha::*membro)
{
    // Keeps "nothing typed" apart from zero: empty text stores nullopt, while a typed 0 is stored
    // as the number 0.
    return [membro](Linha& l, const QString& t) {
        l.*membro = t.isEmpty() ? std::nullopt : std::optional<double>(numeroDigitado(t));
    };
}

} // namespace

// Each binding names a widget, how it shows the line and how it is read back; an empty {} in the
// last place makes it display only, and an empty one before it makes it read only. The product's
// values go into valoresLinha_ and the other currency's into moedaLinha_, so the two groups can be
// handled apart.
void frmVenda::ligarValoresLinha()
{
    auto& v = valoresLinha_;
    // The mode is looked up through this each time the condition is asked, so a change of mode
    // takes effect without binding the fields again. The condition below it depends on the line
    // instead.
    const auto saida = [this](const Linha&) { return venda_.modo.saida(); };
    const auto digitadas = [](const Linha& l) { return l.basesDigitadas; };
    v.ligarTexto(panEstoque, [](const Linha& l) { return gfFormatarNumeroBrasil(l.estoque, 2); }, {});
    v.ligarTexto(panICMSSubst[1], [](const Linha& l) { return l.gradeDescricao; }, {});
    v.ligarTexto(panValorOriginalProduto, [](const Linha& l) { return gfFormatarValorUnitario(l.valorOriginal); }, {})
        .quando(saida);
    // The discount shows on exits only; it is read back in every mode (an entry's box is empty).
    v.ligarTexto(txtPercentualDesconto, [](const Linha& l) { return gfFormatarValor(l.descontoConcedido); }, {})
        .quando(saida);
    // A second binding of the same box, with no show function, so the exit-only condition above
    // does not reach the reading. A disabled box passes unchecked, because the user could not fill
    // it to satisfy numeroObrigatorio.
    v.ligarTexto(txtPercentualDesconto, {}, lerNumero(&Linha::descontoConcedido))
        .rotulo(lblPercentualDesconto)
        .checar([](QWidget* c, QWidget* r) { return !c->isEnabled() || numeroObrigatorio(c, r); });
    v.ligarTexto(
         txtValorProduto, [](const Linha& l) { return gfFormatarValorUnitario(l.valorUnitario); },
         lerNumero(&Linha::valorUnitario))
        .rotulo(lblValorProduto)
        .checar(numeroObrigatorio);
    // A quantity of 0 shows as an empty box, so a new line fails the required check until a
    // quantity is typed.
    v.ligarTexto(
         txtQuantidade,
         [](const Linha& l) { return l.quantidade != 0 ? gfFormatarQuantidade(l.quantidade) : QString(); },
         lerNumero(&Linha::quantidade))
        .rotulo(lblQuantidade)
        .checar(numeroObrigatorio);
    // Despite its name, this box holds the ICMS rate, and txtBaseIPI below holds the IPI rate. The
    // calculation bases are in the txtBase boxes and the panBaseCalculo panels.
    v.ligarTexto(
         txtBaseICMS, [](const Linha& l) { return valorICMSDaLinha(l.aliquotaICMS); }, lerNumero(&Linha::aliquotaICMS))
        .rotulo(lblBaseICMS)
        .checar(numeroObrigatorio);
    v.ligarTexto(
         txtBaseIPI, [](const Linha& l) { return valorDaLinha(l.aliquotaIPI); }, lerNumero(&Linha::aliquotaIPI))
        .rotulo(lblBaseIPI)
        .checar(numeroObrigatorio);
    // An absent value shows as an empty box and a stored 0 as a formatted zero, the counterpart of
    // what lerOpcional reads back. The IPI below works alike.
    v.ligarTexto(
         txtICMS, [](const Linha& l) { return l.valorICMS ? valorICMSDaLinha(*l.valorICMS) : QString(); },
         lerOpcional(&Linha::valorICMS))
        .rotulo(lblICMS)
        .checar(numeroObrigatorio);
    v.ligarTexto(
         txtIPI, [](const Linha& l) { return l.valorIPI ? valorDaLinha(*l.valorIPI) : QString(); },
         lerOpcional(&Linha::valorIPI))
        .rotulo(lblIPI)
        .checar(numeroObrigatorio);
    // The bases and the ICMS-ST typed by hand, in the mode that types them.
    const std::pair<QLineEdit*, double Linha::*> digitados[] = {{txtBase[0], &Linha::baseIPI},
                                                                {txtBase[1], &Linha::baseICMS},
                                                                {txtBase[2], &Linha::baseICMSST},
                                                                {txtICMSSubst, &Linha::valorICMSST}};
    // Matched to digitados by position: index 0 is the IPI base, 3 the ICMS-ST value. Both lists
    // and the loop's 4 must change together, or a failed check would mark another field's caption.
    const std::array<QLabel*, 4> rotulos{lblBase[0], lblBase[1], lblBase[2], lblICMSSubst};
    for (size_t i = 0; i < 4; ++i) {
        // Copied out of the array because the lambda is kept after this method returns, when
        // digitados no longer exists.
        const auto membro = digitados[i].second;
        v.ligarTexto(
             digitados[i].first, [membro](const Linha& l) { return valorDaLinha(l.*membro); }, lerNumero(membro))
            .rotulo(rotulos[i])
            .checar(numeroObrigatorio)
            .quando(digitadas);
    }
    // These panels show the same four members as the hand-typed boxes above, but have no reader,
    // so they never write to the line.
    v.ligarTexto(panBaseCalculoICMS, [](const Linha& l) { return valorDaLinha(l.baseICMS); }, {});
    v.ligarTexto(panBaseCalculoIPI, [](const Linha& l) { return valorDaLinha(l.baseIPI); }, {});
    v.ligarTexto(panBaseCalculoICMSSubst[1], [](const Linha& l) { return valorDaLinha(l.baseICMSST); }, {});
    v.ligarTexto(panICMSSubst[0], [](const Linha& l) { return valorDaLinha(l.valorICMSST); }, {});
    v.ligarTexto(panNumeroSerie, [](const Linha& l) { return l.seriesNumeros; }, {});

    auto& m = moedaLinha_;
    // Option 1 of optMoeda opens all three currency fields. It is asked at the time of use, not
    // fixed here.
    const auto outraMoeda = [this](const Linha&) { return optMoeda->marcado(1); };
    m.ligarTexto(
         txtCotacao, [](const Linha& l) { return valorDaLinha(l.cotacao); }, lerNumero(&Linha::cotacao))
        .rotulo(lblCotacao)
        .checar(numeroObrigatorio)
        .habilitadoSe(outraMoeda);
    // Text and QDate are converted both ways with the same pattern, which has to stay equal on
    // both sides. Text that is no real date, such as 31/02/2024, gives an invalid QDate, and an
    // invalid QDate shows as empty text.
    m.ligarCom(
         txtDataCotacao,
         [this](const Linha& l) { txtDataCotacao->definirTexto(l.dataCotacao.toString(QStringLiteral("dd/MM/yyyy"))); },
         [this](Linha& l) { l.dataCotacao = QDate::fromString(txtDataCotacao->texto(), QStringLiteral("dd/MM/yyyy")); })
        .rotulo(lblDataCotacao)
        .checar([](QWidget* c, QWidget* r) { return gfConsistirCampoData(c, r, giNivelExperiencia); })
        .habilitadoSe(outraMoeda);
    const auto valorEmMoeda = [](const Linha& l) { return valorDaLinha(l.valorOutraMoeda); };
    m.ligarTexto(txtValorOutraMoeda, valorEmMoeda, lerNumero(&Linha::valorOutraMoeda))
        .rotulo(lblValorOutraMoeda)
        .checar(numeroObrigatorio)
        .habilitadoSe(outraMoeda);
}
