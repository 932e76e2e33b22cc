#!/usr/bin/perl
# An SNPP server on a loopback port, for one client after another. It takes LOGI and CALL, refuses the pager
# "5550000" at SEND, and prints each page that it is given as "pager|message" with its line ends as "\n".
#
#     snpp_server.pl PORT
use strict;
use warnings;
use Net::SNPP::Server;

$| = 1;
my $server = Net::SNPP::Server->new(Port => $ARGV[0]);
$server->callback('write_log', sub {});
$server->callback('validate_pager_id', sub { return $_[0] =~ /^\d+$/ ? $_[0] : undef; });
$server->callback('process_page', sub {
    my ($pager, $page) = @_;
    (my $message = $page->{mess}) =~ s/\n/\\n/g;
    print "$pager->[0]|$message\n";
    return $pager->[0] ne '5550000';
});
$server->custom_command('LOGI', sub { print "LOGI @_\n"; return ('250 Login accepted', 1); });
$server->custom_command('CALL', sub { return ('250 Caller accepted', 1); });
while (my $client = $server->client()) {
    $server->handle_client($client);
    close($client);
}
