#include "calc/resultado_impressora.h"

#include "common/globais.h"
#include "platform/impressorafiscal/impressora_fiscal.h"
#include "platform/ui/dialogos.h"

#include <QFileInfo>

QString gsArquivoRetorno;

namespace {

using namespace impressorafiscal;

std::function<void(const QString&)> abridor;

struct MensagemCodigo {
    int codigo;
    const char* texto;
};

// Every failure code of the printer library but 0 (communication), with its warning text.
const MensagemCodigo kMensagens[] = {
    {kParametroInvalido, "Parâmetro inválido na função."},
    {kAliquotaNaoProgramada, "Alíquota não programada."},
    {kArquivoIniAusente,
     "O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório default. \r"
     "Por favor, copie esse arquivo para o diretório de sistema do Windows.\r"
     "Se for o Windows 95 ou 98 é o diretório 'System' se for o Windows NT é o diretório 'System32'."},
    {kErroAberturaPorta, "Erro ao abrir a porta de comunicação."},
    {kImpressoraDesligada, "Impressora desligada ou cabo de comunicação desconectado."},
    {kBancoNaoEncontrado, "Banco não encontrado no arquivo BemaFI32.ini."},
    {kErroArquivoStatus, "Erro ao criar ou gravar no arquivo status.txt ou retorno.txt."},
    {kErroArquivoIntpos, "Não foi possível abrir arquivo INTPOS.001 !"},
    {kParametrosDiferentes, "Parâmetro diferentes !"},
    {kTransacaoCanceladaOperador, "Transação cancelada pelo Operador !"},
    {kTransacaoNaoAprovada, "A Transação não foi aprovada !"},
    {kImpressaoNaoFinalizada, "Não foi possível terminal a Impressão !"},
    {kOperacaoNaoFinalizada, "Não foi possível terminal a Operação !"},
    {kFormaPagamentoNaoProgramada, "Forma de pagamento não programada."},
    {kTotalizadorNaoProgramado, "Totalizador não fiscal não programado."},
    {kTransacaoJaRealizada, "Transação já realizada."},
    {kStatusDiferente, "Status diferente de 6,0,0."},
    {kSemDadosParaImprimir, "Não há dados para serem impressos."},
    {kErroNaoConfirmacaoVenda, "Erro na execução da função de não confirmação da venda."},
    {kFuncaoIncompativel, "Função não compatível com a impressora yanco."},
    {kFormaPagamentoNaoFinalizada, "Forma de pagamento não finalizada."},
};

struct TextoBit {
    int bit;
    const char* st1;
    const char* st2;
};

const TextoBit kBits[] = {
    {128, "Fim de Papel,", "Tipo de Parâmetro de comando inválido,"},
    {64, "Pouco Papel,", "Memória fiscal lotada,"},
    {32, "Erro no relógio,", "Erro na CMOS,"},
    {16, "Impressora em erro,", "Alíquota não programada,"},
    {8, "Primeiro dado do comando não foi Esc,", "Capacidade de alíquota programáveis lotada,"},
    {4, "Comando inexistente,", "Cancelamento não permitido,"},
    {2, "Cupom fiscal aberto,", "CGC/IE do proprietário não programados,"},
    {1, "Número de parâmetros inválido no comando,", "Comando não executado,"},
};

void mensagem(const QString& texto, ui::Icone icone, const QString& titulo)
{
    ui::dialogos().mensagem(texto, ui::Botoes::Ok, icone, titulo);
}

bool verificarEstado(int st1Aceitos)
{
    int ack = 0, st1 = 0, st2 = 0;
    impressora().retornoImpressora(ack, st1, st2);
    st1 &= ~st1Aceitos;
    if (ack == kNak) {
        mensagem(QStringLiteral("A impressora retornou NAK (21).\r\nComando não executado"), ui::Icone::Critico,
                 QStringLiteral("Atenção"));
        return false;
    }
    if (st1 == 0 && st2 == 0) return true;
    QString texto;
    for (const auto& b : kBits)
        if (st1 & b.bit) texto += QString::fromUtf8(b.st1);
    for (const auto& b : kBits)
        if (st2 & b.bit) texto += QString::fromUtf8(b.st2);
    mensagem(texto, ui::Icone::Nenhum, gsTituloSistema);
    return false;
}

} // namespace

bool gfVerificarRetornoImpressora(int piRetorno) { return gfVerificarRetornoImpressora(piRetorno, 0); }

bool gfVerificarRetornoImpressora(int piRetorno, int piST1Aceitos)
{
    switch (piRetorno) {
    case kSucesso: return verificarEstado(piST1Aceitos);
    case kErroComunicacao:
        mensagem(QStringLiteral("Erro de comunicação com a impressora."), ui::Icone::Critico, QStringLiteral("Atenção"));
        return false;
    case kErroExecucao:
        mensagem(QStringLiteral("Erro de execução da função."), ui::Icone::Critico, gsUsuario);
        return false;
    default: break;
    }
    for (const auto& m : kMensagens) {
        if (m.codigo == piRetorno) {
            mensagem(QString::fromUtf8(m.texto), ui::Icone::Exclamacao, gsUsuario);
            return false;
        }
    }
    // A code outside the list cannot be taken as done.
    mensagem(QStringLiteral("Retorno desconhecido da impressora fiscal: %1.").arg(piRetorno), ui::Icone::Exclamacao,
             gsUsuario);
    return false;
}

void gfExibirArquivoRetorno()
{
    gsArquivoRetorno = impressora().arquivoRetorno();
    const QString caminho = QString(gsArquivoRetorno).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo(caminho).isFile()) return;
    if (abridor) abridor(caminho);
}

namespace calc {
void definirAbridorArquivo(std::function<void(const QString&)> abrir) { abridor = std::move(abrir); }
} // namespace calc
