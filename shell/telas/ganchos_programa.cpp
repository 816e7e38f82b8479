/*
 * Hands callbacks to the screen kit and the report engine, so that they reach this program's
 * globals, formatters and clock; the clock is asked anew at each call of its hook.
 */
#include "shell/telas/ganchos_programa.h"

#include "common/globais.h"
#include "common/telas/acesso_telas.h"
#include "common/relogio.h"
#include "platform/report/relatorio.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "shell/inicializacao.h"

void gfInstalarGanchosPrograma()
{
    gfInstalarVerificacaoAcesso();
    ui::Combo::definirEspelhoUltimaTecla([](int k) { gsUltimaTecla = k; });
    ui::CaixaMascara::definirFormatador(
        [](const QString& texto, const QString& formato) { return gfAplicarFormatoExibicao(texto, formato); });
    report::definirRelogio([] { return gfAgora(); });
}
